// Drawing of the owner-drawn push buttons and check lists of every Quillon dialog.
#pragma once

#include <windows.h>

#include "base/win32.h"

// Set once at start-up by the program, read by DrawOwnerItem:
// the module whose button faces are loaded (nullptr: the program itself) ...
extern HINSTANCE OwnerDrawInstance;
// ... and the check mark "CHECK" (12 x 13), loaded at start-up and released at exit.
extern gdi::Bitmap CheckBitmap;

// Button faces: the face of button id N in a state is bitmap resource N + base.
constexpr int NormalFaceBase = 1000;
constexpr int PressedFaceBase = 3000;
constexpr int FocusedFaceBase = 5000;
constexpr int FaceWidth = 63;
constexpr int FaceHeight = 39;

// The directory list of the Project page, which the system's file dialog draws itself.
constexpr int DirectoryListId = 1121;

// Every dialog procedure passes WM_DRAWITEM's DRAWITEMSTRUCT here unchanged. Buttons get
// the face of their id and state; list boxes get their text at left + 18 and a check mark at
// x 3 for selected items; every other control type is left alone.
void DrawOwnerItem(const DRAWITEMSTRUCT* item);
