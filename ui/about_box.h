// The About box, opened from the Project page.
#pragma once

#include <windows.h>

constexpr int AboutOkId = 21;

// Runs the About box as a modal dialog owned by `owner`.
void RunAboutBox(HWND owner);
