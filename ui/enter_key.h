// Enter in the dialogs whose buttons are owner-drawn. The dialog manager lets a focused
// push button answer Enter by making it the default, but an owner-drawn button never takes
// that part, so Enter arrives as IDOK whatever has the focus, and these dialogs have no
// button with that id.
#pragma once

#include <windows.h>

// The button Enter presses: the dialog's owner-drawn button that has the focus, or
// `defaultId` when the focus is on anything else.
int EnterButton(HWND dialog, int defaultId);
