// The build log: what the compilers said when Build and Try failed, in the source viewer's
// window (template "SOURCE"), its caption the notice that the control was not built.
#pragma once

#include <windows.h>

#include <string>

// Runs the window as a modal dialog owned by `owner`; `log` is the recipe's output.
void RunBuildLog(HWND owner, const std::string& caption, const std::string& log);

INT_PTR CALLBACK BuildLogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
