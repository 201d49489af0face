// What the Windows tests read off the screen: the pixels of a rectangle, row by row, as the
// display shows them (so what a window drew is checked where the user sees it), and
// pictures of windows and of the whole screen kept for a person to look at.
#pragma once

#include <windows.h>

#include <vector>

// The screen's pixels over `area` (screen coordinates), row by row from the top.
std::vector<COLORREF> CaptureScreen(const RECT& area);
// The same over a part of a window's client area (client coordinates), or all of it.
std::vector<COLORREF> CaptureClient(HWND window, int x, int y, int w, int h);
std::vector<COLORREF> CaptureClient(HWND window);

// Save the screen's picture of a window, or of the whole screen, as
// $QUILLON_SCREENSHOT_DIR\<name>.bmp when that variable names a folder; else nothing.
void SaveScreenshot(HWND window, const char* name);
void SaveScreen(const char* name);
