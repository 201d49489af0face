// Build and Try after Save, under Wine: the question follows the notice of a complete save,
// No leaves the project as saved, Yes builds F.VBX through the build recipe (a host program
// started from this Windows process) and starts the demo with it, and a build the compiler
// refuses shows the compiler's messages in the build log window, the project kept.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "add_page_run.h"
#include "tests/windows/support/files.h"
#include "tests/windows/support/pump.h"
#include "tests/windows/support/screen.h"
#include "tests/windows/support/script.h"
#include "ui/add_page.h"
#include "ui/build_and_try.h"
#include "ui/message_box.h"
#include "ui/program.h"
#include "ui/source_viewer.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class BuildAndTry : public ::testing::Test {
 protected:
  void SetUp() override {
    NewRun(CompilerKind::VisualCpp1);
    page = OpenAddPage();
    saved = TheBuildPlaces();
    BuildPlaces& places = TheBuildPlaces();
    places.recipe = WindowsPath(QUILLON_TEST_RECIPE);
    places.demo = "DEMO.EXE";
    places.startDemo = [this](const std::string& demo, const std::string& library) {
      started.push_back(demo + " " + library);
      return true;
    };
    project = fs::path(TempPath("build_and_try"));
    fs::remove_all(project);
    Description& d = TheDescription();
    d.Settings.ProjectDirectory = project.string();
    d.Settings.SupportDirectory = WindowsPath(QUILLON_TEST_SUPPORT_DIR);
  }
  void TearDown() override {
    TheBuildPlaces() = saved;
    CloseAddPage(page);
    fs::remove_all(project);
  }

  // Presses Save, answers the notice with OK and the question with `answer`; returns the
  // boxes' texts in order. With `log`, the build log window is read and closed.
  Texts SaveAnswering(int answer, std::string* log = nullptr) {
    Texts shown;
    Script s(60000);
    s.When(
        "the notice", [] { return FindMessageBox() != nullptr; },
        [&] {
          shown.push_back(MessageBoxText(FindMessageBox()));
          Click(FindMessageBox(), MessageOkId);
        });
    s.When(
        "the question", [] { return FindMessageBox() != nullptr; },
        [&] {
          shown.push_back(MessageBoxText(FindMessageBox()));
          SaveScreenshot(FindMessageBox(), "build_and_try_question");
          Click(FindMessageBox(), answer);
        });
    if (log)
      s.When(
          "the build log", [] { return FindDialog(LoadMessageText(5230).c_str()) != nullptr; },
          [&] {
            HWND window = FindDialog(LoadMessageText(5230).c_str());
            *log = ItemText(window, SourceId::Text);
            SaveScreenshot(window, "build_log");
            Click(window, IDOK);
          });
    savedAt = std::chrono::steady_clock::now();
    s.Run([&] { SendMessageA(page, WM_COMMAND, AddId::Save, 0); });
    EXPECT_TRUE(s.Finished()) << s.Failure();
    return shown;
  }

  HWND page = nullptr;
  BuildPlaces saved;
  fs::path project;
  std::vector<std::string> started;
  std::chrono::steady_clock::time_point savedAt;  // when Save was pressed
};

TEST_F(BuildAndTry, TheQuestionFollowsACompleteSave) {
  ASSERT_TRUE(CanBuildHere(CompilerKind::VisualCpp1)) << "mingw-w64 is not found through Wine";
  EXPECT_EQ(SaveAnswering(IDNO), (Texts{ShownText(6005), ShownText(6230)}));
  EXPECT_TRUE(fs::exists(project / "DIAL.c"));
  EXPECT_FALSE(fs::exists(project / "DIAL.VBX"));
  EXPECT_TRUE(started.empty());
}

TEST_F(BuildAndTry, YesBuildsTheLibraryAndStartsTheDemoWithIt) {
  struct Case {
    CompilerKind compiler;
    const char* command;  // what the recipe printed into the log beside the build
  };
  for (Case c : {Case{CompilerKind::VisualCpp1, "+ x86_64-w64-mingw32-gcc"},
                 Case{CompilerKind::Delphi, "+ ppcx64"}}) {
    SCOPED_TRACE(c.command);
    fs::remove_all(project);
    started.clear();
    TheDescription().Settings.Compiler = c.compiler;
    EXPECT_EQ(SaveAnswering(IDYES), (Texts{ShownText(6005), ShownText(6230)}));
    std::string log = ReadBytes((project / "build/build-vbx.log").string());
    EXPECT_TRUE(fs::exists(project / "DIAL.VBX")) << log;
    EXPECT_EQ(started, (std::vector<std::string>{"DEMO.EXE " + (project / "DIAL.VBX").string()}));
    EXPECT_NE(log.find(c.command), std::string::npos) << log;
  }
}

// The whole way, with the real demo: from Save to the control placed in DEMO.EXE's form.
TEST_F(BuildAndTry, YesOpensTheControlInTheDemo) {
  TheBuildPlaces().demo = WindowsPath(QUILLON_TEST_DEMO);
  TheBuildPlaces().startDemo = saved.startDemo;
  EXPECT_EQ(SaveAnswering(IDYES), (Texts{ShownText(6005), ShownText(6230)}));
  HWND demo = nullptr;
  EXPECT_TRUE(PumpUntil(
      [&] { return (demo = FindWindowA(nullptr, "Quillon Demo - DIAL.FRM [design]")) != nullptr; },
      30000));
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  savedAt)
                .count();
  std::cout << "From Save to the control placed in the demo: " << ms << " ms\n";
  if (!demo) return;
  PumpFor(1000);
  SaveScreen("build_and_try_demo");
  DWORD pid = 0;
  GetWindowThreadProcessId(demo, &pid);
  PostMessageA(demo, WM_CLOSE, 0, 0);
  if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid)) {
    if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
    CloseHandle(process);
  }
}

TEST_F(BuildAndTry, ARefusedBuildShowsTheCompilersMessagesAndKeepsTheProject) {
  // A support folder whose vbapi.h the compiler refuses: the save is complete, the build not.
  fs::path support = fs::path(TempPath("build_and_try_support"));
  fs::remove_all(support);
  fs::copy(fs::path(TheDescription().Settings.SupportDirectory), support);
  WriteBytes((support / "vbapi.h").string(), "#error this header is broken\n");
  TheDescription().Settings.SupportDirectory = support.string();
  std::string log;
  EXPECT_EQ(SaveAnswering(IDYES, &log), (Texts{ShownText(6005), ShownText(6230)}));
  EXPECT_NE(log.find("error: #error this header is broken"), std::string::npos) << log;
  EXPECT_NE(log.find("\r\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(project / "DIAL.c"));
  EXPECT_FALSE(fs::exists(project / "DIAL.VBX"));
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(IsWindow(page));
  fs::remove_all(support);
}

TEST_F(BuildAndTry, NoQuestionWithoutTheRecipe) {
  TheBuildPlaces().recipe.clear();
  EXPECT_FALSE(CanBuildHere(CompilerKind::VisualCpp1));
  Texts shown;
  Script s;
  s.When(
      "the notice", [] { return FindMessageBox() != nullptr; },
      [&] {
        shown.push_back(MessageBoxText(FindMessageBox()));
        Click(FindMessageBox(), MessageOkId);
      });
  s.Run([&] { SendMessageA(page, WM_COMMAND, AddId::Save, 0); });
  EXPECT_EQ(shown, (Texts{ShownText(6005)}));
}

}  // namespace
