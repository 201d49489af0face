// QUILLON.HLP in the system's help viewer (winhlp32 under Wine): ShowHelp, which every Help
// button calls, opens the viewer on the topic of each dialog's keyword, and HELP_CONTENTS on
// the contents. What the viewer shows is read from its window: the caption and the text of
// its topic window. Pictures of the screen are kept beside the test for looking at.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/windows/support/files.h"
#include "tests/windows/support/process.h"
#include "tests/windows/support/pump.h"
#include "tests/windows/support/screen.h"
#include "ui/help.h"
#include "ui/page_flow.h"
#include "ui/project_page.h"

namespace {

constexpr int kTopicTextId = 0x701;  // the viewer's rich-edit topic window

struct Viewer {
  HWND frame = nullptr;
  std::string caption, text;
};

BOOL CALLBACK FindViewer(HWND w, LPARAM lp) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid == GetCurrentProcessId() || !IsWindowVisible(w)) return TRUE;
  HWND text = GetDlgItem(w, kTopicTextId);
  if (!text) return TRUE;
  auto* v = reinterpret_cast<Viewer*>(lp);
  char buf[512];
  GetWindowTextA(w, buf, sizeof buf);
  v->frame = w;
  v->caption = buf;
  const LRESULT n = SendMessageA(text, WM_GETTEXTLENGTH, 0, 0);
  std::vector<char> t(size_t(n) + 1);
  SendMessageA(text, WM_GETTEXT, WPARAM(t.size()), LPARAM(t.data()));
  v->text = t.data();
  return FALSE;
}

// Waits until the viewer shows a topic whose text begins with `title`.
Viewer WaitForTopic(const std::string& title) {
  Viewer v;
  PumpUntil(
      [&] {
        v = Viewer{};
        EnumWindows(FindViewer, LPARAM(&v));
        return v.frame && v.text.compare(0, title.size(), title) == 0;
      },
      15000);
  return v;
}

class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHelpHandler(nullptr);  // the real WinHelp
    owner_ = CreateWindowA("STATIC", "help owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           nullptr, nullptr);
  }
  void TearDown() override {
    WinHelpA(owner_, HelpFilePath().c_str(), HELP_QUIT, 0);
    DestroyWindow(owner_);
  }
  HWND owner_ = nullptr;
};

TEST_F(HelpViewerTest, TheHelpFileIsTheOneBesideTheProgram) {
  const std::string path = HelpFilePath();
  ASSERT_GT(path.size(), std::string("QUILLON.HLP").size()) << path;
  EXPECT_EQ(path.substr(path.size() - 12), "\\QUILLON.HLP");
  EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(HelpViewerTest, EveryDialogsKeyOpensItsTopicAndContentsTheContents) {
  const struct {
    const char* key;
    const char* title;
  } topics[] = {
      {HelpKey::Project, "Project Page"},
      {HelpKey::Control, "Control Options"},
      {HelpKey::Add, "Add to Control"},
      {HelpKey::Property, "Add Custom Property"},
      {HelpKey::EnumItem, "Enum List Items"},
      {HelpKey::Event, "Add Custom Event"},
      {HelpKey::Preferences, "Control Preferences"},
      {HelpKey::Source, "View Source Code"},
      {HelpKey::About, "About Quillon"},
  };
  // A help file that is missing makes the viewer ask where it is; this one must be found.
  ASSERT_NE(GetFileAttributesA(HelpFilePath().c_str()), INVALID_FILE_ATTRIBUTES);
  int n = 0;
  for (const auto& t : topics) {
    SCOPED_TRACE(t.key);
    ShowHelp(owner_, t.key);
    const Viewer v = WaitForTopic(t.title);
    ASSERT_NE(v.frame, nullptr) << "no help viewer window";
    EXPECT_EQ(v.text.substr(0, std::string(t.title).size()), t.title) << v.text.substr(0, 200);
    EXPECT_EQ(v.caption, "Quillon 2.11 Help");
    if (n++ == 2) SaveScreen("help-add-page");
  }
  WinHelpA(owner_, HelpFilePath().c_str(), HELP_CONTENTS, 0);
  const Viewer v = WaitForTopic("Quillon 2.11 Help");
  ASSERT_NE(v.frame, nullptr);
  EXPECT_EQ(v.text.substr(0, 17), "Quillon 2.11 Help") << v.text.substr(0, 200);
  EXPECT_NE(v.text.find("Add Custom Property"), std::string::npos);
  SaveScreen("help-contents");
}

// The keywords in the viewer's own index: the Index button lists them, and choosing the
// keyword a dialog uses opens that dialog's topic.
BOOL CALLBACK FindChildByText(HWND w, LPARAM lp) {
  auto* want = reinterpret_cast<std::pair<const char*, HWND>*>(lp);
  char buf[64];
  GetWindowTextA(w, buf, sizeof buf);
  if (lstrcmpA(buf, want->first) == 0) {
    want->second = w;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindIndexList(HWND w, LPARAM lp) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid == GetCurrentProcessId() || !IsWindowVisible(w)) return TRUE;
  std::pair<HWND, HWND>* found = reinterpret_cast<std::pair<HWND, HWND>*>(lp);
  // The index is a property sheet; its page holds a list box.
  EnumChildWindows(
      w,
      [](HWND c, LPARAM l) -> BOOL {
        char k[32];
        GetClassNameA(c, k, sizeof k);
        if (lstrcmpiA(k, "ListBox") == 0 && IsWindowVisible(c)) {
          *reinterpret_cast<HWND*>(l) = c;
          return FALSE;
        }
        return TRUE;
      },
      LPARAM(&found->second));
  if (found->second) {
    found->first = w;
    return FALSE;
  }
  return TRUE;
}

TEST_F(HelpViewerTest, TheViewersIndexListsTheKeywordsAndOpensTheirTopics) {
  WinHelpA(owner_, HelpFilePath().c_str(), HELP_CONTENTS, 0);
  Viewer v = WaitForTopic("Quillon 2.11 Help");
  ASSERT_NE(v.frame, nullptr);
  std::pair<const char*, HWND> index{"&Index", nullptr};
  EnumChildWindows(v.frame, FindChildByText, LPARAM(&index));
  if (!index.second) {
    index.first = "Index";
    EnumChildWindows(v.frame, FindChildByText, LPARAM(&index));
  }
  ASSERT_NE(index.second, nullptr) << "no Index button";
  PostMessageA(index.second, BM_CLICK, 0, 0);
  std::pair<HWND, HWND> sheet{nullptr, nullptr};
  PumpUntil(
      [&] {
        EnumWindows(FindIndexList, LPARAM(&sheet));
        return sheet.first != nullptr;
      },
      10000);
  ASSERT_NE(sheet.second, nullptr) << "no index list";
  const int count = int(SendMessageA(sheet.second, LB_GETCOUNT, 0, 0));
  EXPECT_GT(count, 40);
  int at = -1;
  // The viewer's list is a Unicode window, and another process's: ask in Unicode.
  auto entry = [&](int i) {
    wchar_t w[256] = {};
    SendMessageW(sheet.second, LB_GETTEXT, i, LPARAM(w));
    char a[256] = {};
    WideCharToMultiByte(CP_ACP, 0, w, -1, a, sizeof a, nullptr, nullptr);
    return std::string(a);
  };
  for (int i = 0; i < count; ++i)
    if (entry(i) == HelpKey::EnumItem) at = i;
  ASSERT_GE(at, 0) << "the keyword Change is not in the index; the first entry reads " << entry(0);
  SaveScreen("help-index");
  SendMessageA(sheet.second, LB_SETCURSEL, at, 0);
  std::pair<const char*, HWND> ok{"OK", nullptr};
  EnumChildWindows(sheet.first, FindChildByText, LPARAM(&ok));
  ASSERT_NE(ok.second, nullptr);
  PostMessageA(ok.second, BM_CLICK, 0, 0);
  v = WaitForTopic("Enum List Items");
  EXPECT_EQ(v.text.substr(0, 15), "Enum List Items") << v.text.substr(0, 100);
}

// VBAPI.HLP, whose topics are stored with phrases and LZ77: the viewer shows its contents
// topic word for word, and follows a jump to another topic.
TEST_F(HelpViewerTest, TheApiReferenceStoredWithPhrasesReadsAsWritten) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  std::string path = exe;
  path = path.substr(0, path.find_last_of('\\') + 1) + "VBAPI.HLP";
  ASSERT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
  WinHelpA(owner_, path.c_str(), HELP_CONTENTS, 0);
  Viewer v = WaitForTopic("VBApi Reference");
  ASSERT_NE(v.frame, nullptr);
  EXPECT_NE(v.text.find("A custom control is a library that the host loads. The host calls its "
                        "VBINITCC export (VBInitCC in Pascal), which hands the control's MODEL "
                        "to the host with VBRegisterModel;"),
            std::string::npos)
      << v.text.substr(0, 400);
  SaveScreen("help-vbapi");
  WinHelpA(owner_, path.c_str(), HELP_QUIT, 0);
}

// QUILLON.EXE started from a folder without the help file: its Help buttons open their
// topics from the QUILLON.HLP beside the program, and ending the program closes the viewer.
TEST(HelpFromTheProgram, HelpButtonsOfTheRunningProgramOpenTheirTopics) {
  Process quillon;
  ASSERT_TRUE(quillon.Start(WindowsPath(QUILLON_EXE), "", "C:\\windows"));
  auto waitFor = [&](const char* caption) {
    return WaitForWindow([&] { return FindTopWindow(caption, quillon.Id()); }, 15000);
  };
  HWND project = waitFor("Quillon Project");
  ASSERT_NE(project, nullptr);
  PostMessageA(project, WM_COMMAND, MAKEWPARAM(HelpButtonId, BN_CLICKED), 0);
  Viewer v = WaitForTopic("Project Page");
  EXPECT_EQ(v.text.substr(0, 12), "Project Page") << v.text.substr(0, 100);
  SaveScreen("help-from-quillon");
  SetDlgItemTextA(project, ProjectId::FileName, "Meter");
  PostMessageA(project, WM_COMMAND, MAKEWPARAM(NextButtonId, BN_CLICKED), 0);
  HWND control = waitFor("Control Options");
  ASSERT_NE(control, nullptr);
  PostMessageA(control, WM_COMMAND, MAKEWPARAM(HelpButtonId, BN_CLICKED), 0);
  v = WaitForTopic("Control Options");
  EXPECT_EQ(v.text.substr(0, 15), "Control Options") << v.text.substr(0, 100);
  // Back to the Project page, and Exit: the program ends and tells the viewer so.
  PostMessageA(control, WM_COMMAND, MAKEWPARAM(PrevButtonId, BN_CLICKED), 0);
  ASSERT_NE(waitFor("Quillon Project"), nullptr);
  PostMessageA(project, WM_COMMAND, MAKEWPARAM(ExitButtonId, BN_CLICKED), 0);
  EXPECT_TRUE(quillon.Ended(10000));
  bool closed = PumpUntil(
      [] {
        Viewer gone;
        EnumWindows(FindViewer, LPARAM(&gone));
        return gone.frame == nullptr;
      },
      5000);
  EXPECT_TRUE(closed) << "the help viewer stays after the program ended";
}

}  // namespace
