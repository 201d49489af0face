// DEMO.EXE itself, started as a user starts it: with a form on its command line, and without
// one, as the program group's Demo item starts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "container_test.h"
#include "tests/windows/support/files.h"
#include "tests/windows/support/items.h"
#include "tests/windows/support/process.h"

namespace demo_test {
namespace {

class DemoProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exe_ = WindowsPath(DEMO_EXE);
    ASSERT_TRUE(Exists(exe_)) << exe_;
  }

  bool Start(const std::string& arguments) { return process_.Start(exe_, arguments); }

  // The program's main window, once it is up.
  HWND WaitForFrame() {
    return WaitForWindow([&] { return FindTopWindowOfClass("DemoContainer", process_.Id()); },
                         10000);
  }

  // The frame's caption, once it names `name` (or as it is after a while).
  static std::string TitleNaming(HWND frame, const char* name) {
    std::string title;
    PumpUntil(
        [&] {
          title = WindowText(frame);
          return title.find(name) != std::string::npos;
        },
        5000);
    return title;
  }

  // The texts of a window's children of one class, in z order.
  static std::vector<std::string> ChildTexts(HWND parent, const char* cls) {
    std::vector<std::string> texts;
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char c[64] = "", t[128] = "";
      GetClassNameA(w, c, sizeof c);
      GetWindowTextA(w, t, sizeof t);
      if (lstrcmpiA(c, cls) == 0) texts.push_back(t);
    }
    return texts;
  }

  bool Ends() { return process_.Ended(10000); }

  std::string exe_;
  Process process_;
};

TEST_F(DemoProgramTest, StartsWithTheFormNamedOnItsCommandLine) {
  std::string form = TempPath("demo_cmdline.frm");
  WriteBytes(form, "Library \"" + Beside("GIZMO.VBX") +
                       "\"\r\nBegin Gizmo Probe1\r\n    Left = 40\r\nEnd\r\n"
                       "Begin Gizmo Probe2\r\n    Left = 200\r\nEnd\r\n");
  ASSERT_TRUE(Start("\"" + form + "\""));
  HWND frame = WaitForFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(TitleNaming(frame, "demo_cmdline.frm"), "Quillon Demo - demo_cmdline.frm [design]");
  HWND formWindow = FindWindowExA(frame, nullptr, "DemoForm", nullptr);
  ASSERT_NE(formWindow, nullptr);
  EXPECT_EQ(ChildTexts(formWindow, "Gizmo").size(), 2u);
  HWND toolbox = FindWindowExA(frame, nullptr, "DemoToolbox", nullptr);
  // The pointer, the samples beside the program when they are built, and the form's Gizmo.
  std::vector<std::string> tools = ChildTexts(toolbox, "BUTTON");
  ASSERT_GE(tools.size(), 2u);
  EXPECT_EQ(tools.front(), "Pointer");
  EXPECT_EQ(tools.back(), "Gizmo");
  // Closing it with an unchanged form asks nothing and ends the program.
  PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Ends());
  EXPECT_EQ(process_.ExitCode(0), 0u);
  DeleteFileA(form.c_str());
}

#ifdef DEMO_HAS_SAMPLES
// Without a form, the program starts with the sample controls beside it in its toolbox and
// the demo form beside it opened, as the program group's Demo item starts it.
TEST_F(DemoProgramTest, LoadsTheSamplesBesideItAtStart) {
  ASSERT_TRUE(Start(""));
  HWND frame = WaitForFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(TitleNaming(frame, "DEMO.FRM"), "Quillon Demo - DEMO.FRM [design]");
  HWND toolbox = FindWindowExA(frame, nullptr, "DemoToolbox", nullptr);
  std::vector<std::string> tools;
  PumpUntil(
      [&] {
        tools = ChildTexts(toolbox, "BUTTON");
        return tools.size() >= 4;
      },
      5000);
  EXPECT_EQ(tools, (std::vector<std::string>{"Pointer", "Zoetrope", "Tapestry", "Beacon"}));
  PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Ends());
}
#endif

}  // namespace
}  // namespace demo_test
