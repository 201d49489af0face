// The three-dimensional dialog look: light grey dialog faces and sunken edit fields and
// lists for every dialog a program creates once it has switched the look on.
//
//   Ctl3dRegister(instance)      once, at start: makes the brush the dialogs paint with
//   Ctl3dAutoSubclass(instance)  gives the look to every dialog this thread creates from now on
//   Ctl3dColorChange()           on WM_SYSCOLORCHANGE: makes the brush again in the new colour
//   Ctl3dUnregister(instance)    at the end: stops giving it and frees the brush
#pragma once

#include <windows.h>

BOOL WINAPI Ctl3dRegister(HINSTANCE instance);
BOOL WINAPI Ctl3dAutoSubclass(HINSTANCE instance);
BOOL WINAPI Ctl3dUnregister(HINSTANCE instance);
BOOL WINAPI Ctl3dColorChange();

// Gives one dialog the look (what Ctl3dAutoSubclass does to each new dialog). The dialog's
// edit fields and list boxes with a plain border get a sunken edge.
BOOL WINAPI Ctl3dSubclassDlg(HWND dialog);
// Whether Ctl3dAutoSubclass is in effect.
BOOL WINAPI Ctl3dEnabled();
