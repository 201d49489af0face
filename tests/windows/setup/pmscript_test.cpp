// PMSCRIPT.EXE on scripts of its own: the group and its items made through the Program
// Manager's DDE server (Wine's makes Start Menu folders and links), a refused command and a
// Program Manager that does not answer reported in a message, the title shown meanwhile.
#include <gtest/gtest.h>
#include <shlobj.h>

#include "setup_run.h"

namespace {

std::string ProgramsFolder() {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, 0, path);
  return path;
}

class PmScript : public ::testing::Test {
 protected:
  void SetUp() override {
    exe_ = WindowsPath(PMSCRIPT_EXE);
    CreateDirectoryA("C:\\PMTEST", nullptr);
  }
  // Runs the script; answers the program's message, if one comes, with OK and returns its text.
  std::string Run(const std::string& script, DWORD& exitCode) {
    WriteBytes("C:\\PMTEST\\GROUP.INF", script);
    Process p;
    EXPECT_TRUE(p.Start(exe_, "C:\\PMTEST\\GROUP.INF", "C:\\PMTEST"));
    std::string message;
    titleWhileMessage_.clear();
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 20000;) {
      if (p.ExitCode(50) != STILL_ACTIVE) break;
      if (HWND box = FindTopWindow("Program Manager Group", p.Id())) {
        if (GetDlgItem(box, SystemBoxTextId)) {
          message = BoxText(box);
          if (HWND owner = GetWindow(box, GW_OWNER)) {
            char title[256] = {};
            GetWindowTextA(owner, title, sizeof title);
            titleWhileMessage_ = title;
          }
          Click(box, IDOK);
        }
      }
    }
    exitCode = p.ExitCode();
    return message;
  }
  std::string exe_;
  std::string titleWhileMessage_;
};

TEST_F(PmScript, MakesTheGroupAndItsItems) {
  DWORD code = 0;
  std::string message =
      Run("TITLE:Making the test group\r\n"
          "INITIATE:Progman,Progman\r\n"
          "EXECUTE:[CreateGroup(Quillon Test)]\r\n"
          "EXECUTE:[ReplaceItem(Nothing There)]\r\n"
          "EXECUTE:[AddItem(C:\\windows\\notepad.exe,Note Pad,C:\\windows\\notepad.exe)]\r\n"
          "EXECUTE:[AddItem(C:\\windows\\regedit.exe,Registry)]\r\n"
          "TERMINATE:\r\n",
          code);
  EXPECT_EQ(message, "");
  EXPECT_EQ(code, 0u);
  std::string group = ProgramsFolder() + "\\Quillon Test";
  EXPECT_TRUE(Exists(group + "\\Note Pad.lnk"));
  EXPECT_TRUE(Exists(group + "\\Registry.lnk"));
}

TEST_F(PmScript, RefusedCommandIsReportedWhileTheTitleShows) {
  DWORD code = 0;
  std::string message =
      Run("TITLE:Refusal test\r\n"
          "INITIATE:Progman,Progman\r\n"
          "EXECUTE:[CreateGroup(Quillon Refusal)]\r\n"
          "EXECUTE:[AddItem(C:\\NOWHERE\\NONE.EXE,Nothing)]\r\n"
          "EXECUTE:[AddItem(C:\\windows\\notepad.exe,Note Pad)]\r\n",
          code);
  EXPECT_NE(message.find("[AddItem(C:\\NOWHERE\\NONE.EXE,Nothing)]"), std::string::npos) << message;
  EXPECT_EQ(message.find("notepad"), std::string::npos) << "only what was refused";
  EXPECT_EQ(titleWhileMessage_, "Refusal test");
  EXPECT_EQ(code, 1u);
  EXPECT_TRUE(Exists(ProgramsFolder() + "\\Quillon Refusal\\Note Pad.lnk"))
      << "the rest carried out";
}

TEST_F(PmScript, MissingProgramManagerIsReported) {
  DWORD code = 0;
  std::string message =
      Run("TITLE:Nobody there\r\n"
          "INITIATE:NoSuchManager,NoTopic\r\n"
          "EXECUTE:[CreateGroup(Never)]\r\n"
          "EXECUTE:[AddItem(C:\\windows\\notepad.exe,Note Pad)]\r\n",
          code);
  EXPECT_NE(message.find("NoSuchManager"), std::string::npos) << message;
  EXPECT_EQ(code, 1u);
  EXPECT_FALSE(Exists(ProgramsFolder() + "\\Never"));
}

}  // namespace
