// Sets the test process up as QUILLON.EXE's start-up does before its first page: the
// dialog font, the pictures, the control classes, the three-dimensional look and the
// keyboard routing of the pages; and starts in a short current directory.
#include <gtest/gtest.h>

#include "ui/page_flow.h"
#include "ui/program.h"
#include "ui/startup.h"

namespace {

class QuillonEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ProgramInstance = GetModuleHandleA(nullptr);
    font_ = LoadDialogFont();
    LoadProgramBitmaps();
    RegisterControlClasses();
    SwitchOn3dLook();
    InstallPageKeyboard();
    // The Project page makes the project directory from the current directory, and one
    // deeper than 79 characters is refused. The tests start in the temporary folder, not in
    // a build tree that may lie anywhere.
    char temp[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, temp);
    if (n > 0 && n < MAX_PATH) SetCurrentDirectoryA(temp);
  }
  void TearDown() override {
    ReleaseProgram();
    UnloadDialogFont(font_);
  }

 private:
  std::string font_;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QuillonEnvironment);

}  // namespace
