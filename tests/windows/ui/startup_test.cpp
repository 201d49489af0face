// Start-up: SupportDirectory, centring, the three-dimensional look, and QUILLON.EXE itself
// started as a user starts it.
#include <gtest/gtest.h>

#include "controls/owner_draw.h"
#include "ctl3d.h"
#include "tests/windows/support/files.h"
#include "tests/windows/support/pages.h"
#include "tests/windows/support/process.h"
#include "ui/centre.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/program.h"
#include "ui/project_page.h"
#include "ui/startup.h"

namespace {

TEST(SupportDirectory, RootStaysDeeperGetsOneBackslash) {
  EXPECT_EQ(SupportDirectoryFrom("C:\\"), "C:\\");
  EXPECT_EQ(SupportDirectoryFrom("D:\\"), "D:\\");
  EXPECT_EQ(SupportDirectoryFrom("C:\\Q"), "C:\\Q\\");
  EXPECT_EQ(SupportDirectoryFrom("C:\\QUILLON\\SUPPORT"), "C:\\QUILLON\\SUPPORT\\");
}

TEST(SupportDirectory, FromTheRealCurrentDirectory) {
  char before[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
  EXPECT_EQ(SupportDirectoryFrom(CurrentDirectoryText()), "C:\\");
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\windows"));
  EXPECT_EQ(SupportDirectoryFrom(CurrentDirectoryText()), "C:\\windows\\");
  SetCurrentDirectoryA(before);
}

// The client area decides, not the outer rectangle, and the caption height lifts it.
TEST(CentreDialog, ByClientRectangleAndCaption) {
  HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 3, 5, 301, 203,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(w, nullptr);
  RECT before, client, after;
  GetWindowRect(w, &before);
  GetClientRect(w, &client);
  CentreDialog(w);
  GetWindowRect(w, &after);
  EXPECT_EQ(after.left, GetSystemMetrics(SM_CXSCREEN) / 2 - client.right / 2);
  EXPECT_EQ(after.top,
            GetSystemMetrics(SM_CYSCREEN) / 2 - client.bottom / 2 - GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  DestroyWindow(w);
}

TEST(Ctl3d, DialogsMadeAfterAutoSubclassGetTheLook) { EXPECT_TRUE(Ctl3dEnabled()); }

// A run that ends from the Project page releases what the start-up got and asks to quit;
// no page is left behind.
TEST(Startup, ExitFromTheProjectPageReleasesAndAsksToQuit) {
  ResetRun();
  Script s;
  s.When(
      "the Project page", [] { return Visible(Pages.ProjectPage); },
      [] { Click(Pages.ProjectPage, ExitButtonId); });
  s.Run([] { RunQuillon(nullptr); });
  MSG quit;
  bool quitPosted = PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
  bool bitmapsReleased = !CheckBitmap && !Bitmaps.Eqh && !Bitmaps.Startup;
  // The release undid the start-up the other tests rely on: set it up again.
  LoadProgramBitmaps();
  SwitchOn3dLook();
  InstallPageKeyboard();
  DrainQuit();
  ASSERT_EQ(s.Failure(), "");
  EXPECT_TRUE(quitPosted);
  EXPECT_TRUE(bitmapsReleased);
  EXPECT_EQ(Pages.ProjectPage, nullptr);
}

// The program as a user starts it: from a folder, the page appears after the splash, the
// hidden main window carries the title, and Exit ends the process at once with code 0.
class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    exe_ = WindowsPath(QUILLON_EXE);
    if (!Exists(exe_)) GTEST_SKIP() << "no " << exe_;
  }
  bool Start(const char* directory) {
    started_ = GetTickCount();
    return process_.Start(exe_, "", directory);
  }
  // The visible top-level window of the program with this caption.
  HWND WaitForWindow(const char* caption) {
    return ::WaitForWindow([&] { return FindTopWindow(caption, process_.Id()); }, 15000);
  }
  DWORD ExitCode() { return process_.ExitCode(10000); }

  std::string exe_;
  Process process_;
  DWORD started_ = 0;
};

TEST_F(Program, StartsOnTheProjectPageAndExitEndsIt) {
  ASSERT_TRUE(Start("C:\\windows"));
  HWND page = WaitForWindow("Quillon Project");
  ASSERT_NE(page, nullptr);
  EXPECT_GT(GetTickCount() - started_, 1000u) << "the splash stays just over a second";
  HWND main = FindWindowA("Quillon", "Quillon 2.11");
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(IsWindowVisible(main));
  // The page starts in the start directory, which the file dialog shows.
  char path[MAX_PATH] = {};
  GetDlgItemTextA(page, ProjectId::PathLabel, path, MAX_PATH);
  EXPECT_EQ(lstrcmpiA(path, "c:\\windows"), 0) << path;
  PostMessageA(page, WM_COMMAND, MAKEWPARAM(ExitButtonId, BN_CLICKED), 0);
  EXPECT_EQ(ExitCode(), 0u);
}

// Quitting from the Control page ends every loop, the program's own last.
TEST_F(Program, QuitFromTheControlPageEndsTheProcess) {
  ASSERT_TRUE(Start("C:\\"));
  HWND project = WaitForWindow("Quillon Project");
  ASSERT_NE(project, nullptr);
  SetDlgItemTextA(project, ProjectId::FileName, "Meter");
  PostMessageA(project, WM_COMMAND, MAKEWPARAM(NextButtonId, BN_CLICKED), 0);
  HWND control = WaitForWindow("Control Options");
  ASSERT_NE(control, nullptr);
  PostMessageA(control, WM_COMMAND, MAKEWPARAM(ExitButtonId, BN_CLICKED), 0);
  HWND box = WaitForWindow("Quillon");
  ASSERT_NE(box, nullptr);
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
  EXPECT_EQ(ExitCode(), 0u);
}

}  // namespace
