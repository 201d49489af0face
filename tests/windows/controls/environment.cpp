// What Quillon sets up at start-up before its first dialog, set up once for all the tests:
// the dialog font, the shared bitmaps and the two window classes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "controls/owner_draw.h"
#include "controls/spin.h"
#include "controls/tab_frame.h"
#include "tests/windows/support/files.h"

// The build tree's font file, as the program under Wine names it.
std::string FontFilePath() { return WindowsPath(QUILLON_FONT_FILE); }

int FontsAdded = 0;

namespace {

class ControlsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The face must be added before anything in the process asks for "Quillon".
    FontsAdded = AddFontResourceA(FontFilePath().c_str());
    HINSTANCE self = GetModuleHandleA(nullptr);
    CheckBitmap.Reset(LoadBitmapA(self, "CHECK"));
    SpinBitmap.Reset(LoadBitmapA(self, "SPIN"));
    ASSERT_TRUE(RegisterSpinClass());
    ASSERT_TRUE(RegisterTabFrameClass());
  }
  void TearDown() override {
    CheckBitmap.Reset();
    SpinBitmap.Reset();
    RemoveFontResourceA(FontFilePath().c_str());
  }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ControlsEnvironment);

}  // namespace
