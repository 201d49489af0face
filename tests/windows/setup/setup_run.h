// What the setup tests share: a script whose run answers setup's boxes once it has failed,
// setup's message boxes (of this process or of another), WIN.INI and the system folder.
#pragma once

#include <windows.h>

#include <string>

#include "tests/windows/support/files.h"
#include "tests/windows/support/items.h"
#include "tests/windows/support/process.h"
#include "tests/windows/support/screen.h"
#include "tests/windows/support/script.h"

// A script for setup's run in this process. Setup's steps take their time (a copy, a
// question after it); a step that waits in vain tells what box is up, and a failed run is
// ended by answering every box that comes (No, or OK) until setup gives up.
class SetupScript : public Script {
 public:
  SetupScript() : Script(15000) {}

 protected:
  void EndFailedRun(bool justFailed) override;
  std::string Scene() override;
  // Setup goes on after the last step the test has for it (it copies, then ends itself).
  bool EndsWithItsLastStep() const override { return false; }
};

// Setup's message box showing `text` ("Setup" caption), or null.
HWND FindSetupBox(const std::string& text, DWORD process = 0);
// Any visible "Setup" box of this process (or of another), and a system box's text.
HWND AnySetupBox(DWORD process = 0);
std::string BoxText(HWND box);

std::string ProfileValue(const char* section, const char* key);
std::string SystemDirectory();
