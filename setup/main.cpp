// SETUP.EXE: no main window, two dialogs one after the other (setup.cpp). The exit code is 0
// when every file was installed. SETUP.EXE /U removes the installation it sits in
// (uninstall.cpp).
#include <windows.h>

#include "setup/setup.h"
#include "setup/uninstall.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  std::string directory;
  if (ParseUninstallOption(commandLine ? commandLine : "", directory)) {
    if (directory.empty()) {
      std::string program = ProgramPath();
      directory = program.substr(0, program.find_last_of('\\'));
    }
    return RunUninstall(instance, directory);
  }
  return RunSetup(instance) == SetupEnd::Installed ? 0 : 1;
}
