// The messages of the "Gauge" window class that GAUGE.DLL registers when it is loaded: a
// sunken bar that fills from the left to a position of 0 to 100 and shows that position as a
// percentage in its middle, in the font its dialog gives it (WM_SETFONT).
#pragma once

#include <windows.h>

constexpr const char* GaugeClassName = "Gauge";
// wParam: the new position, 0 to 100 (clamped); lParam: 0. Repaints what changed.
constexpr UINT GM_SETPOSITION = WM_USER + 2;
// Returns the position shown.
constexpr UINT GM_GETPOSITION = WM_USER + 3;
