// Every dialog of Quillon puts itself in the middle of the screen when it opens, whatever
// position its template gives.
#pragma once

#include <windows.h>

// Moves the window so that its client area, raised by one caption height, is centred on
// the screen; the size is kept and the window goes on top.
void CentreDialog(HWND dialog);

// Where CentreDialog puts a window with this client size: its top left corner.
POINT CentredPosition(int clientWidth, int clientHeight);
