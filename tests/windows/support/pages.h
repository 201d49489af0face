// Quillon's pages driven from a test: a fresh run, the program's own message boxes, the
// help keys asked for, and the steps of a walk through the pages that many tests share.
// The pages run modal, so the steps are a Script's (script.h).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/windows/support/items.h"
#include "tests/windows/support/pump.h"
#include "tests/windows/support/screen.h"
#include "tests/windows/support/script.h"
#include "ui/program.h"

// A fresh run: no description, no pages, no help asked for, no quit request pending.
void ResetRun();
// Takes the quit requests a run left in the queue, with whatever else is waiting there.
void DrainQuit();

// Runs the Project page (the run's outermost loop) with `s`; returns when the page has
// ended, the run's quit requests taken.
void RunProjectPage(Script& s);

// The visible Quillon message box of this thread and its text.
HWND FindMessageBox();
std::string MessageBoxText(HWND box);
// The text of message `number` as a box shows it, `named` in place of "%1".
std::string ShownText(int number, const std::string& named = "");
// True when a box is up showing message `number` (naming `named`).
bool MessageShown(int number, const std::string& named = "");

// Every help key asked for since ResetRun.
extern std::vector<std::string> HelpKeysAsked;

// ---- Steps ----
inline bool ProjectUp() { return Visible(Pages.ProjectPage); }
inline bool ControlUp() { return Visible(Pages.ControlPage) && !FindMessageBox(); }
inline bool AddUp() { return Visible(Pages.AddPage); }

// From the Project page to the Control page with a file name.
Script& ToControlPage(Script& s, const char* fileName = "Meter");
// Ends the run from the Project page.
Script& ExitFromProject(Script& s);
// Ends the run from the Control page: Exit, then Yes to the quit question.
Script& ExitFromControl(Script& s);

// Waits for message `number` (naming `named` in place of "%1"), records it in `seen` and
// answers it with button `button`.
Script& Answer(Script& s, int number, int button, std::vector<int>* seen = nullptr,
               const std::string& named = "");
// Waits for the dialog of this caption, ready for input (no box over it), and acts on it.
Script& OnDialog(Script& s, const char* caption, std::function<void(HWND)> act);
