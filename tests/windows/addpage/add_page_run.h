// What the Add page tests share: a fresh control with the Add page made from its template,
// its tabs, and the enum item dialog's steps.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "tests/windows/support/items.h"
#include "tests/windows/support/pages.h"

// A fresh run with one control (file DIAL, control Dial) for the compiler.
void NewRun(CompilerKind compiler = CompilerKind::Delphi);
// The Add page as Next on the Control page makes it, but modeless, so a test can drive it
// with messages; shown, its tab frame settled on the Properties tab.
HWND OpenAddPage();
void CloseAddPage(HWND page);

// The tab frame of a page, and a click on its tab (0 Properties .. 3 Messages).
HWND TabFrameOf(HWND page);
void SelectTab(HWND page, int tab);

// The property dialog's steps: add an enum item through the enum dialog.
Script& AddEnumItem(Script& s, const std::string& text);
