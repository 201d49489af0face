// What the whole run of Quillon shares: the program's module, the pictures loaded at start,
// the list font, the page handles and the one control description. Set up and released by
// the start-up code (startup.h); read by every page and dialog.
#pragma once

#include <windows.h>

#include <string>

#include "model/model.h"

// The module whose resources (templates, pictures, texts) the dialogs use.
extern HINSTANCE ProgramInstance;

// The pictures loaded at start, in their loading order; any may be null if it failed to load.
struct ProgramBitmaps {
  HBITMAP Check = nullptr;    // 12 x 13, the check lists' mark
  HBITMAP Eqh = nullptr;      // 143 x 64, the message boxes' three pictures
  HBITMAP Quillon = nullptr;  // 178 x 25, the About box's title
  HBITMAP Spin = nullptr;     // 60 x 23, the spin control's arrows
  HBITMAP Startup = nullptr;  // 293 x 127, the start-up picture
};
extern ProgramBitmaps Bitmaps;

// The small font of every list and combo box; made by the Project page, freed at the end.
extern HFONT ListFont;

// The pages' windows. A page is made once and only hidden when the user goes back, so a
// page that exists is shown again by its handle; a page clears its handle when destroyed.
struct PageHandles {
  HWND ProjectPage = nullptr;
  HWND ControlPage = nullptr;
  HWND AddPage = nullptr;
  HWND PropertyDialog = nullptr;
};
extern PageHandles Pages;

// The description of the one control of this run.
Description& TheDescription();

// The text of a dialog item, whole.
std::string GetItemText(HWND dialog, int id);
