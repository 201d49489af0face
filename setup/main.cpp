// SETUP.EXE: no main window, two dialogs one after the other (setup.cpp). The exit code is 0
// when every file was installed.
#include <windows.h>

#include "setup/setup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return RunSetup(instance) == SetupEnd::Installed ? 0 : 1;
}
