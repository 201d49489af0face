// The custom event dialog, template "EVENT": a new custom event, appended to the control
// and to the Add page's event list, checked.
#pragma once

#include <windows.h>

// Control ids of the template "EVENT".
namespace EventId {
constexpr int Name = 100;
constexpr int Parameters = 101;
constexpr int NoUnload = 102;
constexpr int FlagsGroup = 103;
constexpr int Ok = 21;
}  // namespace EventId

// Runs the dialog as a modal dialog owned by `owner` (the Add page).
void RunEventDialog(HWND owner);

INT_PTR CALLBACK EventDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
