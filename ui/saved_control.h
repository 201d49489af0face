// Opening a saved control again: the F.qln a save left in its project directory fills the
// three pages and Preferences with what was saved. Found by Next on the Project page, or
// named on the command line (QUILLON.EXE PATH\F.QLN).
#pragma once

#include <windows.h>

#include <string>

// Reads the F.qln at `path` and, when Quillon takes its description, makes it the run's:
// the Project page's fields and every page that exists show it. A file Quillon would refuse
// is refused with the reader's message (5100), owned by `owner`, and nothing changes.
// Returns whether the control was opened.
bool OpenSavedControl(HWND owner, const std::string& path);

// Next on the Project page, the settings read: when the chosen directory holds F.qln for the
// chosen file name, asks whether to open that control (naming it and the date of its save)
// and opens it on Yes. A damaged one is refused as above and the pages stay as they were.
// Each record is offered once a run, and not when it holds what the pages show already.
void OfferSavedControl(HWND projectPage);
// A new run (the tests start many in one process) has offered none.
void ForgetOfferedSavedControls();

// The F.qln named on the command line, opened when the Project page starts: the run starts
// in the folder above the project's (its New Subdirectory the project's folder), or in the
// project's own folder when its name cannot be a New Subdirectory.
void SetStartingSavedControl(const std::string& path);
// Makes that folder current, once SupportDirectory is set from the start directory.
void EnterStartingSavedControlFolder();
// Called by the Project page once it is set up.
void OpenStartingSavedControl(HWND projectPage);

// The first argument of a command line (quoted or not), or "".
std::string FirstCommandLineArgument(const char* commandLine);
