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
// group. Sets state.end; the restart question (when Installed) and message 1002 (when
// Cancelled) are RunSetup's, once the dialog has closed.
void RunStatusDialog(SetupState& state);
