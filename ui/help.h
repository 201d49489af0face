// The Help buttons: every dialog's Help button (id 998) opens QUILLON.HLP at the dialog's
// own topic. Each dialog names its topic by a keyword (the topic's K keyword in the help
// file); ShowHelp opens the topic by its number (ui/help_ids.h, the help project's [MAP]),
// which every WinHelp viewer serves, Wine's included, where a keyword lookup (HELP_KEY)
// is not served everywhere.
#pragma once

#include <windows.h>

#include <string>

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

// The topic number of a dialog's keyword, 0 for a keyword no dialog uses.
int HelpContextOf(const char* key);

// The help file: QUILLON.HLP beside the program when it is there (Save changes the current
// directory, and the help program looks in the current directory it starts in), else the
// bare name for the help program to search.
std::string HelpFilePath();

// Opens QUILLON.HLP at the topic of the key: WinHelp(dialog, file, HELP_CONTEXT, number), or
// HELP_KEY with the key itself for a key without a number.
void ShowHelp(HWND dialog, const char* key);

// At the end of the run: tells the help program it is no longer needed, if it was started.
void CloseHelp(HWND window);

// Tests put their own handler here to see which key a button asks for without starting
// the help program; returns the previous handler. nullptr restores WinHelp.
using HelpHandler = void (*)(HWND dialog, const char* key);
HelpHandler SetHelpHandler(HelpHandler handler);
