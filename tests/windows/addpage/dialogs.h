// What the Add page tests share: a fresh control with the Add page made from its template,
// reading and clicking its lists and tabs, and finding the dialogs it opens.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "model/model.h"

// A fresh run with one control (file DIAL, control Dial) for the compiler.
void NewRun(CompilerKind compiler = CompilerKind::Delphi);
// The Add page as Next on the Control page makes it, but modeless, so a test can drive it
// with messages; shown, its tab frame settled on the Properties tab.
HWND OpenAddPage();
void CloseAddPage(HWND page);

// The tab frame of a page, and a click on its tab (0 Properties .. 3 Messages).
HWND TabFrameOf(HWND page);
void SelectTab(HWND page, int tab);

// Dispatches whatever is waiting in the queue (the tab frame sorts its controls late).
void Pump();

// A list box's (or combo box's) entries, and the checked ones of a check list.
std::vector<std::string> ListTexts(HWND dialog, int id);
std::vector<std::string> CheckedTexts(HWND dialog, int id);
std::vector<std::string> ComboTexts(HWND dialog, int id);
// Chooses an entry of a single-selection list by text (false when it is not there).
bool ChooseEntry(HWND dialog, int id, const std::string& text);
// A double click on a list's entry, as the mouse gives it: chosen, then LBN_DBLCLK.
void DoubleClick(HWND dialog, int id, const std::string& text);
// A click on a check list's entry: its mark flips, the list notifies.
void ToggleEntry(HWND dialog, int id, const std::string& text);
// A click on a radio or check box (BN_CLICKED after the state change an auto button makes).
void ClickRadio(HWND dialog, int first, int last, int id);
void ClickBox(HWND dialog, int id);

// The visible dialog of this thread with this caption, or null.
HWND FindDialog(const char* caption);

// Sends a command to a window with a script answering the modal boxes and dialogs it opens;
// returns the script's failure ("" when every step ran).
std::string RunCommand(Script& s, HWND window, int id);

// Steps: wait for a dialog by caption and act on it.
Script& OnDialog(Script& s, const char* caption, std::function<void(HWND)> act);
// Waits for message `number`, records it in `seen`, answers it with button `button`.
// A message that names a text ("%1") is matched with that text in place.
Script& Expect(Script& s, int number, int button, std::vector<int>* seen = nullptr,
               const std::string& named = "");
// The text of message `number` as a box shows it, `named` in place of "%1".
std::string ShownText(int number, const std::string& named = "");

// The property dialog's steps: type a name and press OK; add an enum item through the
// enum dialog.
Script& AddEnumItem(Script& s, const std::string& text);

// A path of the build machine as the program under Wine names it (Z: is the root).
std::string WindowsPath(std::string unixPath);

bool IsShown(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
