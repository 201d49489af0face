// The preferences dialog, template "PREF": the control's default size (stepped by two
// spins), its default property and event, and which host API files Save copies.
#pragma once

#include <windows.h>

// Control ids of the template "PREF" and of the two spins made at run time.
namespace PreferencesId {
constexpr int Width = 100;
constexpr int Height = 101;
constexpr int DefaultProperty = 102;
constexpr int DefaultEvent = 103;
constexpr int CopyHeader = 104;
constexpr int CopyLibrary = 105;
constexpr int CopyUnit = 106;
constexpr int WidthSpin = 200;
constexpr int HeightSpin = 201;
constexpr int Ok = 21;
}  // namespace PreferencesId

// The first entry of both default lists.
constexpr const char* NoDefaultEntry = "(none)";
// The largest default width or height: the fields are signed 16-bit.
constexpr int MaxDefaultSize = 32767;

// Runs the dialog as a modal dialog owned by `owner` (the Add page).
void RunPreferencesDialog(HWND owner);

INT_PTR CALLBACK PreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
