// The "SPIN" window class: an up arrow over a down arrow, 15 x 23 pixels. While the left
// button is held on an arrow the spin sends its parent WM_COMMAND at every timer tick, with
// wParam its control id and lParam 1 (up) or 2 (down). The spin never captures the mouse:
// the parent ends a repeat the spin did not see end by sending it SPIN_STOP.
#pragma once

#include <windows.h>

#include "base/win32.h"

constexpr const char* SpinClassName = "SPIN";
constexpr UINT SPIN_STOP = WM_USER + 5;  // 1029
constexpr UINT_PTR SpinTimerId = 300;
constexpr int SpinWidth = 15;
constexpr int SpinHeight = 23;

// The picture "SPIN" (60 x 23: idle, up pressed, down pressed, disabled), loaded by the
// program at start-up and released at exit; every spin draws from it.
extern gdi::Bitmap SpinBitmap;

// One state for the whole class (only one spin can be held at a time):
// 0 idle, 1 up arrow held, 2 down arrow held, 3 disabled.
extern BYTE SpinState;

// Registers the class for the module (nullptr: the program); returns whether it succeeded.
bool RegisterSpinClass(HINSTANCE instance = nullptr);
