// Sets the test process up as QUILLON.EXE's start-up does before its first page: the
// dialog font, the pictures, the control classes, the three-dimensional look and the
// keyboard routing of the pages.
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
