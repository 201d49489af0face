// Pictures that sit on a dialog or a button face. They are drawn on the classic light grey
// (192, 192, 192) with grey (128, 128, 128) shadows, but a dialog's face is whatever colour
// the system's scheme gives it, so a picture loaded as it is would sit on a grey block.
// Loading maps those greys to the scheme's three-dimensional colours, as the system's own
// bitmap loading can: light grey to the face colour, grey to the shadow and the lighter
// grey (223, 223, 223) to the light edge. Every other colour stays.
#pragma once

#include <windows.h>

#include "base/win32.h"

// A bitmap resource of a module, by name or number, with its greys in the scheme's
// colours of the moment. A picture with no colour table (more than 256 colours) is loaded
// as it is.
gdi::Bitmap LoadFacePicture(HINSTANCE module, const char* name);
gdi::Bitmap LoadFacePicture(HINSTANCE module, int id);

// The colour a picture's colour becomes on the face.
COLORREF FaceColourFor(COLORREF colour);
