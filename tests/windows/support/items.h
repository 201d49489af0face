// Reading and driving windows and dialog items as a user does: clicks and keys, typed
// texts, the entries of list and combo boxes, check marks, and the dialogs of this thread.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The text of a message box the system makes (MessageBox): setup's and PMSCRIPT.EXE's boxes.
constexpr int SystemBoxTextId = 0xFFFF;

// Presses a button of a dialog as a click does (posted WM_COMMAND BN_CLICKED), so that a
// modal dialog the press opens runs from the message loop, not from the caller.
void Click(HWND dialog, int id);
// Posts a key press to the window with the focus (IsDialogMessage sees it).
void PressKey(UINT key);
// Sets an edit's text; the edit notifies its dialog as typing does.
void Type(HWND dialog, int id, const char* text);

bool Visible(HWND window);
// A window's text, whole; also of another process's window, and of one that has stopped
// answering ("" then).
std::string WindowText(HWND window);
std::string ItemText(HWND dialog, int id);
bool IsShown(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);

// A list box's (or combo box's) entries, and the selected ones of a multiple-selection list
// (the checked ones of a check list).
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
// Whether a window sits centred on the screen as the programs centre their dialogs: by its
// client area, lifted by the height of a caption.
bool IsCentred(HWND window);
