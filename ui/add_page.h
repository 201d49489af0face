// The Add page: the third page, opened by Next on the Control page.
#pragma once

#include <windows.h>

// Opens the Add page as a modal dialog owned by `owner` (the Control page) and returns when
// it ends. The page sets Pages.AddPage while it exists; Next on the Control page shows it
// again by that handle instead of calling this twice.
void RunAddPage(HWND owner);
