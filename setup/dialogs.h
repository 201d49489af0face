// Setup's two dialogs and what they share.
#pragma once

#include <windows.h>

#include "setup/setup.h"

// Centres a dialog on the screen by its client area, lifted by the caption's height.
void CentreDialog(HWND dialog);

// MAIN: asks for the installation directory. IDOK when the user chose one (it is in the
// state), IDCANCEL when the user cancelled and confirmed.
INT_PTR RunMainDialog(SetupState& state);

// STATUS: makes the directories, copies the files, registers the font and asks about the
// group and the restart. Sets state.end.
void RunStatusDialog(SetupState& state);
