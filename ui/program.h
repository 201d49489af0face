// What the whole run of Quillon shares: the program's module, the pictures loaded at start,
// the list font, the page handles and the one control description. Set up and released by
// the start-up code (startup.h); read by every page and dialog.
#pragma once

#include <windows.h>

#include <string>

#include "base/win32.h"
#include "model/model.h"

// The module whose resources (templates, pictures, texts) the dialogs use.
extern HINSTANCE ProgramInstance;

// The pictures the program's own windows draw, loaded at start (with the check lists' mark
// and the spin's arrows, which the controls hold: CheckBitmap, SpinBitmap); any may be null
// if it failed to load. Each is released when its owner is reset.
struct ProgramBitmaps {
  gdi::Bitmap Eqh;      // 143 x 64, the message boxes' three pictures
  gdi::Bitmap Quillon;  // 178 x 25, the About box's title
  gdi::Bitmap Startup;  // 293 x 127, the start-up picture
};
extern ProgramBitmaps Bitmaps;

// The small font of every list and combo box; made by the Project page, freed at the end.
extern gdi::Font ListFont;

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
