// SETUP.EXE: no main window, two dialogs one after the other (setup.cpp). The exit code is 0
// when every file was installed. SETUP.EXE /U removes the installation it sits in
// (uninstall.cpp).
#include <windows.h>

#include "setup/setup.h"
#include "setup/uninstall.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  std::string directory;
  bool copy = false;
  if (ParseUninstallOption(commandLine ? commandLine : "", directory, &copy)) {
    if (directory.empty()) {
      std::string program = ProgramPath();
      directory = program.substr(0, program.find_last_of('\\'));
    }
    if (!copy && StartUninstallCopy(directory)) return 0;
    int code = RunUninstall(instance, directory);
    if (copy) ForgetUninstallCopy();
    return code;
  }
  return RunSetup(instance) == SetupEnd::Installed ? 0 : 1;
}
