// The Help buttons: every dialog's Help button (id 998) opens QUILLON.HLP at the dialog's
// own keyword.
#pragma once

#include <windows.h>

constexpr int HelpButtonId = 998;
constexpr const char* HelpFileName = "QUILLON.HLP";

// The keyword of each dialog.
namespace HelpKey {
constexpr const char* Project = "Project";
constexpr const char* Control = "Control Options Dialog";
constexpr const char* Add = "Add to Control Dialog";
constexpr const char* Property = "Add Custom Property Dialog";
constexpr const char* EnumItem = "Change";
constexpr const char* Event = "Add Custom Event Dialog";
constexpr const char* Preferences = "Control Preferences Dialog";
constexpr const char* Source = "View Source Code";
constexpr const char* About = "About";
}  // namespace HelpKey

// WinHelp(dialog, "QUILLON.HLP", HELP_KEY, key).
void ShowHelp(HWND dialog, const char* key);

// At the end of the run: tells the help program it is no longer needed, if it was started.
void CloseHelp(HWND window);

// Tests put their own handler here to see which key a button asks for without starting
// the help program; returns the previous handler. nullptr restores WinHelp.
using HelpHandler = void (*)(HWND dialog, const char* key);
HelpHandler SetHelpHandler(HelpHandler handler);
