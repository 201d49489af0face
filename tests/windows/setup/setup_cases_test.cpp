// SETUP.EXE's run in this process, from small installation disks written on drive A: (a
// folder of the test's own): what it copies where, the bar's positions, the messages and
// the answers to them, the WIN.INI entry and the group script.
#include <gtest/gtest.h>

#include <map>

#include "ctl3d.h"
#include "gauge.h"
#include "setup/messages.h"
#include "setup/script.h"
#include "setup/setup.h"
#include "setup/setup_ids.h"
#include "setup_run.h"

namespace {

using Files = std::map<std::string, std::string>;

std::string Text(UINT id) { return LoadSetupText(GetModuleHandleA(nullptr), id); }

// What setup sent the gauge and the From field, seen by a hook on this thread's messages.
struct Seen {
  std::vector<int> bar;
  std::vector<std::string> from;
};
Seen g_seen;
HHOOK g_hook = nullptr;

LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    auto* m = reinterpret_cast<CWPSTRUCT*>(lParam);
    char cls[16] = {};
    GetClassNameA(m->hwnd, cls, sizeof cls);
    if (m->message == GM_SETPOSITION && lstrcmpiA(cls, "Gauge") == 0)
      g_seen.bar.push_back(int(m->wParam));
    if (m->message == WM_SETTEXT && GetDlgCtrlID(m->hwnd) == IDC_FROM && m->lParam &&
        FindTopWindow("Installation Status") == GetParent(m->hwnd))
      g_seen.from.push_back(reinterpret_cast<const char*>(m->lParam));
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

// A message box's icon and buttons, as words: "error, OK", "question, Yes No" and so on.
std::string Look(HWND box) {
  HICON shown = nullptr;
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[16] = {};
    GetClassNameA(c, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0 && (GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
      shown = reinterpret_cast<HICON>(SendMessageA(c, STM_GETICON, 0, 0));
  }
  std::string icon = shown ? "another icon" : "no icon";
  const std::pair<LPCSTR, const char*> icons[] = {{IDI_HAND, "error"},
                                                  {IDI_QUESTION, "question"},
                                                  {IDI_ASTERISK, "information"},
                                                  {IDI_EXCLAMATION, "exclamation"}};
  for (const auto& [resource, name] : icons)
    if (shown && shown == LoadIconA(nullptr, resource)) icon = name;
  bool yesNo = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO);
  return icon + (yesNo ? ", Yes No" : GetDlgItem(box, IDOK) ? ", OK" : ", other buttons");
}

// How each message of the string table is shown.
std::string LookOf(UINT id) {
  switch (id) {
    case IDS_NO_GAUGE:
    case IDS_NO_MEMORY:
      return "error, OK";
    case IDS_NOT_INSTALLED:
      return "information, OK";
    case IDS_CANCEL_QUESTION:
    case IDS_CREATE_GROUP:
    case IDS_RESTART:
      return "question, Yes No";
    case IDS_INCOMPLETE:
      return "exclamation, OK";
  }
  return "?";
}

class SetupRun : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen = {};
    g_hook = SetWindowsHookExA(WH_CALLWNDPROC, Watch, nullptr, GetCurrentThreadId());
    GetCurrentDirectoryA(MAX_PATH, before_);
  }
  void TearDown() override {
    UnhookWindowsHookEx(g_hook);
    SetCurrentDirectoryA(before_);
  }

  // A disk in `dir` (made afresh): SETUP.INF, the files, and GAUGE.DLL unless left out.
  void MakeDisk(const std::string& dir, const std::string& inf, const Files& files,
                bool gauge = true) {
    if (Exists(dir)) RemoveTree(dir);
    MakeDirectoryPath(dir);
    WriteBytes(dir + "\\SETUP.INF", inf);
    for (const auto& [name, bytes] : files) WriteBytes(dir + "\\" + name, bytes);
    if (gauge) {
      ASSERT_TRUE(CopyFileA(WindowsPath(GAUGE_DLL).c_str(), (dir + "\\GAUGE.DLL").c_str(), FALSE));
    }
  }
  static void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &f);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        std::string name = f.cFileName;
        if (name == "." || name == "..") continue;
        std::string path = dir + "\\" + name;
        if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          RemoveTree(path);
        else
          DeleteFileA(path.c_str());
      } while (FindNextFileA(h, &f));
      FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
  }

  // Runs setup started in `dir` with the script's steps. A restart is only counted.
  SetupEnd RunFrom(const std::string& dir, Script& script) {
    SetupEnd end = SetupEnd::Cancelled;
    EXPECT_TRUE(SetCurrentDirectoryA(dir.c_str()));
    restarts = 0;
    SetupSystem system;
    system.restart = [] { ++restarts; };
    script.Run([&] { end = RunSetup(GetModuleHandleA(nullptr), system); });
    EXPECT_EQ(script.Failure(), "");
    return end;
  }

  // Steps: MAIN up, the directory typed, OK.
  static void Install(Script& s, const std::string& directory) {
    s.When(
        "MAIN", [] { return FindTopWindow("Quillon 2.11 Installation") != nullptr; },
        [directory] {
          HWND main = FindTopWindow("Quillon 2.11 Installation");
          SetDlgItemTextA(main, IDC_INSTALL_DIRECTORY, directory.c_str());
          Click(main, IDOK);
        });
  }
  // Answers message `id`, which must show its own icon and buttons.
  static void Answer(Script& s, UINT id, int button) {
    s.When(
        "message " + std::to_string(id), [id] { return FindSetupBox(Text(id)) != nullptr; },
        [id, button] {
          HWND box = FindSetupBox(Text(id));
          EXPECT_EQ(Look(box), LookOf(id)) << "message " << id;
          Click(box, button);
        });
  }
  // Answers a message made of the names it reports (a file that cannot be found or written,
  // an entry that names no file): an error box with OK.
  static void AnswerText(Script& s, const std::string& text, int button) {
    s.When(
        "the message: " + text, [text] { return FindSetupBox(text) != nullptr; },
        [text, button] {
          HWND box = FindSetupBox(text);
          EXPECT_EQ(Look(box), "error, OK") << text;
          Click(box, button);
        });
  }
  // A closing message: shown once `dialog` has gone, with no owner.
  static void AnswerClosing(Script& s, UINT id, const char* dialog, int button, bool& alone) {
    s.When(
        "message " + std::to_string(id), [id] { return FindSetupBox(Text(id)) != nullptr; },
        [id, dialog, button, &alone] {
          HWND box = FindSetupBox(Text(id));
          alone = GetWindow(box, GW_OWNER) == nullptr && !FindTopWindow(dialog);
          EXPECT_EQ(Look(box), LookOf(id)) << "message " << id;
          Click(box, button);
        });
  }
  // Setup's questions at the end, both answered No.
  static void NoGroupNoRestart(Script& s) {
    Answer(s, IDS_CREATE_GROUP, IDNO);
    Answer(s, IDS_RESTART, IDNO);
  }

  char before_[MAX_PATH] = {};
  static int restarts;
};
int SetupRun::restarts = 0;

// The script is looked up in the start directory: a drive root as it is, a folder with a
// backslash added. Each disk below installs only the file its own script names.
TEST_F(SetupRun, ScriptPathFromTheRootAndFromAFolder) {
  EXPECT_EQ(StartDirectoryFrom("A:\\"), "A:\\");
  EXPECT_EQ(StartDirectoryFrom("A:\\DISK1"), "A:\\DISK1\\");
  struct Case {
    const char* disk;
    const char* file;
  } cases[] = {{"A:\\", "ROOT.TXT"}, {"A:\\DISK1", "DISK1.TXT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disk);
    std::string dir = c.disk;
    if (dir == "A:\\") {
      WriteBytes("A:\\SETUP.INF",
                 std::string("[Files]\r\n1=") + c.file + "," + c.file + ",1\r\n[Dirs]\r\n1=\\\r\n");
      WriteBytes(std::string("A:\\") + c.file, "root");
      CopyFileA(WindowsPath(GAUGE_DLL).c_str(), "A:\\GAUGE.DLL", FALSE);
    } else {
      MakeDisk(dir,
               std::string("[Files]\r\n1=") + c.file + "," + c.file + ",1\r\n[Dirs]\r\n1=\\\r\n",
               {{c.file, "disk1"}});
    }
    std::string target = std::string("C:\\FROM") + (dir == "A:\\" ? "ROOT" : "DISK1");
    SetupScript s;
    Install(s, target);
    NoGroupNoRestart(s);
    EXPECT_EQ(RunFrom(dir, s), SetupEnd::Installed);
    EXPECT_TRUE(Exists(target + "\\" + c.file));
  }
  DeleteFileA("A:\\SETUP.INF");
  DeleteFileA("A:\\GAUGE.DLL");
}

// MAIN shows C:\QUILLON; OK follows the field's text; the field turns letters to capitals;
// Cancel asks: No keeps MAIN, Yes ends with 1002.
TEST_F(SetupRun, MainDialogFieldOkAndCancel) {
  MakeDisk("A:\\MAIN", "[Files]\r\n", {});
  bool enabledAtStart = false, disabledWhenEmpty = true, enabledAgain = false, upper = false,
       stillUp = false;
  bool centred = false, sunken = false;
  std::string shown;
  SetupScript s;
  s.When(
      "MAIN", [] { return FindTopWindow("Quillon 2.11 Installation") != nullptr; },
      [&] {
        HWND main = FindTopWindow("Quillon 2.11 Installation");
        shown = ItemText(main, IDC_INSTALL_DIRECTORY);
        centred = IsCentred(main);
        // The three-dimensional look: the bordered field gets a sunken edge.
        sunken = (GetWindowLongA(GetDlgItem(main, IDC_INSTALL_DIRECTORY), GWL_EXSTYLE) &
                  WS_EX_CLIENTEDGE) != 0;
        enabledAtStart = IsWindowEnabled(GetDlgItem(main, IDOK));
        upper = (GetWindowLongA(GetDlgItem(main, IDC_INSTALL_DIRECTORY), GWL_STYLE) &
                 ES_UPPERCASE) != 0;
        SetDlgItemTextA(main, IDC_INSTALL_DIRECTORY, "");
        disabledWhenEmpty = !IsWindowEnabled(GetDlgItem(main, IDOK));
        // Typing a letter into the empty field.
        SendDlgItemMessageA(main, IDC_INSTALL_DIRECTORY, WM_CHAR, 'q', 1);
        enabledAgain = IsWindowEnabled(GetDlgItem(main, IDOK));
        Click(main, IDCANCEL);
      });
  Answer(s, IDS_CANCEL_QUESTION, IDNO);
  s.When(
      "MAIN still up",
      [] { return FindTopWindow("Quillon 2.11 Installation") != nullptr && !AnySetupBox(); },
      [&] {
        HWND main = FindTopWindow("Quillon 2.11 Installation");
        stillUp = true;
        EXPECT_EQ(ItemText(main, IDC_INSTALL_DIRECTORY), "Q");
        Click(main, IDCANCEL);
      });
  Answer(s, IDS_CANCEL_QUESTION, IDYES);
  bool alone = false;
  AnswerClosing(s, IDS_NOT_INSTALLED, "Quillon 2.11 Installation", IDOK, alone);
  EXPECT_EQ(RunFrom("A:\\MAIN", s), SetupEnd::Cancelled);
  EXPECT_TRUE(alone) << "1002 after MAIN has closed";
  EXPECT_EQ(shown, "C:\\QUILLON");
  EXPECT_TRUE(centred);
  EXPECT_TRUE(sunken);
  EXPECT_FALSE(Ctl3dEnabled()) << "released at the end";
  EXPECT_TRUE(enabledAtStart);
  EXPECT_TRUE(disabledWhenEmpty);
  EXPECT_TRUE(enabledAgain);
  EXPECT_TRUE(upper);
  EXPECT_TRUE(stillUp);
}

// Three files: the bar shows 33, 67 and 100. Key "0" lands in the system directory, "\" in
// the installation directory, a two-level [Dirs] value is made level by level; the font is
// registered in WIN.INI.
TEST_F(SetupRun, ThreeFilesPlacesAndBar) {
  std::string big(700001, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 251);
  MakeDisk("A:\\THREE",
           "[Files]\r\n1=ONE.TXT,FIRST.TXT,1\r\n2=BIG.BIN,BIG.BIN,2\r\n3=SYS.DAT,QSYSTEST.DAT,0\r\n"
           "[Dirs]\r\n1=\\\r\n2=\\LIB\\DEEP\r\n",
           {{"ONE.TXT", "one"}, {"BIG.BIN", big}, {"SYS.DAT", "system"}});
  std::string system = SystemDirectory();
  DeleteFileA((system + "\\QSYSTEST.DAT").c_str());
  bool centred = false, restartAlone = false;
  DWORD opened = 0, finished = 0;
  SetupScript s;
  Install(s, "C:\\THREE");
  s.When(
      "STATUS", [] { return FindTopWindow("Installation Status") != nullptr; },
      [&] {
        opened = GetTickCount();
        centred = IsCentred(FindTopWindow("Installation Status"));
      });
  s.When(
      "message 1003", [] { return FindSetupBox(Text(IDS_CREATE_GROUP)) != nullptr; },
      [&] {
        finished = GetTickCount();
        Click(FindSetupBox(Text(IDS_CREATE_GROUP)), IDNO);
      });
  AnswerClosing(s, IDS_RESTART, "Installation Status", IDNO, restartAlone);
  EXPECT_EQ(RunFrom("A:\\THREE", s), SetupEnd::Installed);
  EXPECT_TRUE(centred);
  EXPECT_TRUE(restartAlone) << "1005 after STATUS has closed";
  EXPECT_EQ(restarts, 0) << "No does not restart";
  EXPECT_GE(finished - opened, 120u) << "one file per 50-millisecond tick";
  EXPECT_EQ(g_seen.bar, (std::vector<int>{0, 33, 67, 100, 100}));
  EXPECT_EQ(ReadBytes("C:\\THREE\\FIRST.TXT"), "one");
  EXPECT_EQ(ReadBytes("C:\\THREE\\LIB\\DEEP\\BIG.BIN"), big)
      << "larger than the copy buffer, copied whole";
  EXPECT_EQ(ReadBytes(system + "\\QSYSTEST.DAT"), "system");
  EXPECT_FALSE(Exists("C:\\THREE\\BIN\\PMSCRIPT.INF")) << "no group asked for";
  std::string font = ProfileValue("fonts", "Quillon");
  std::string expected = system + "\\QUILLON.FON";
  CharUpperBuffA(expected.data(), DWORD(expected.size()));
  EXPECT_EQ(font, expected);
  EXPECT_EQ(g_seen.from, (std::vector<std::string>{"A:\\THREE\\ONE.TXT", "A:\\THREE\\BIG.BIN",
                                                   "A:\\THREE\\SYS.DAT"}));
  DeleteFileA((system + "\\QSYSTEST.DAT").c_str());
}

// A [Dirs] value written without its leading backslash is still a directory below the
// installation directory: it is made there, and its files go there.
TEST_F(SetupRun, DirsValueWithoutLeadingBackslash) {
  MakeDisk("A:\\NOSLASH", "[Files]\r\n1=A.TXT,A.TXT,1\r\n[Dirs]\r\n1=LIB\\SUB\r\n",
           {{"A.TXT", "a"}});
  SetupScript s;
  Install(s, "C:\\NOSLASH");
  NoGroupNoRestart(s);
  EXPECT_EQ(RunFrom("A:\\NOSLASH", s), SetupEnd::Installed);
  EXPECT_EQ(ReadBytes("C:\\NOSLASH\\LIB\\SUB\\A.TXT"), "a");
}

Files Numbered(int n) {
  Files files;
  for (int i = 1; i <= n; ++i)
    files["F" + std::to_string(i) + ".TXT"] = "file " + std::to_string(i);
  return files;
}
std::string NumberedInf(int n) {
  std::string inf = "[Files]\r\n";
  for (int i = 1; i <= n; ++i)
    inf +=
        std::to_string(i) + "=F" + std::to_string(i) + ".TXT,F" + std::to_string(i) + ".TXT,1\r\n";
  return inf + "[Dirs]\r\n1=\\\r\n";
}

// Cancel while copying, then No: copying goes on with the next file, none twice, none left out.
TEST_F(SetupRun, CancelThenNoResumesWithTheNextFile) {
  MakeDisk("A:\\RESUME", NumberedInf(5), Numbered(5));
  SetupScript s;
  Install(s, "C:\\RESUME");
  s.When(
      "the first file copied", [] { return Exists("C:\\RESUME\\F1.TXT"); },
      [] { Click(FindTopWindow("Installation Status"), IDCANCEL); });
  Answer(s, IDS_CANCEL_QUESTION, IDNO);
  NoGroupNoRestart(s);
  EXPECT_EQ(RunFrom("A:\\RESUME", s), SetupEnd::Installed);
  std::vector<std::string> expected;
  for (int i = 1; i <= 5; ++i) expected.push_back("A:\\RESUME\\F" + std::to_string(i) + ".TXT");
  EXPECT_EQ(g_seen.from, expected);
}

// Cancel, then Yes: what was copied stays, nothing more is copied, 1002 ends the run.
TEST_F(SetupRun, CancelThenYesKeepsTheCopiedFiles) {
  MakeDisk("A:\\KEEP", NumberedInf(8), Numbered(8));
  size_t copiedWhenAsked = 0;
  SetupScript s;
  Install(s, "C:\\KEEP");
  s.When(
      "two files copied", [] { return Exists("C:\\KEEP\\F2.TXT"); },
      [] { Click(FindTopWindow("Installation Status"), IDCANCEL); });
  s.When(
      "message 1001", [] { return FindSetupBox(Text(IDS_CANCEL_QUESTION)) != nullptr; },
      [&] {
        copiedWhenAsked = g_seen.from.size();
        Click(FindSetupBox(Text(IDS_CANCEL_QUESTION)), IDYES);
      });
  bool alone = false;
  AnswerClosing(s, IDS_NOT_INSTALLED, "Installation Status", IDOK, alone);
  EXPECT_EQ(RunFrom("A:\\KEEP", s), SetupEnd::Cancelled);
  EXPECT_TRUE(alone) << "1002 after STATUS has closed";
  ASSERT_GE(copiedWhenAsked, 2u);
  ASSERT_LT(copiedWhenAsked, 8u);
  EXPECT_EQ(g_seen.from.size(), copiedWhenAsked) << "nothing copied after Yes";
  for (size_t i = 1; i <= 8; ++i) {
    std::string path = "C:\\KEEP\\F" + std::to_string(i) + ".TXT";
    EXPECT_EQ(Exists(path), i <= copiedWhenAsked) << path;
    if (i <= copiedWhenAsked) {
      EXPECT_EQ(ReadBytes(path), "file " + std::to_string(i));
    }
  }
  EXPECT_FALSE(FindTopWindow("Installation Status"));
}

// A missing source is reported by name and skipped; the bar still advances; the others are
// copied, and the end says the installation is incomplete instead of offering the group.
TEST_F(SetupRun, MissingSourceReportedSkippedAndIncomplete) {
  MakeDisk("A:\\MISSING",
           "[Files]\r\n1=A.TXT,A.TXT,1\r\n2=GONE.TXT,GONE.TXT,1\r\n3=C.TXT,C.TXT,1\r\n[Dirs]\r\n1="
           "\\\r\n",
           {{"A.TXT", "a"}, {"C.TXT", "c"}});
  SetupScript s;
  Install(s, "C:\\MISSING");
  AnswerText(s, "The \"GONE.TXT\" file cannot be found.", IDOK);
  Answer(s, IDS_INCOMPLETE, IDOK);
  EXPECT_EQ(RunFrom("A:\\MISSING", s), SetupEnd::Incomplete);
  EXPECT_EQ(g_seen.bar, (std::vector<int>{0, 33, 67, 100, 100}));
  EXPECT_TRUE(Exists("C:\\MISSING\\A.TXT"));
  EXPECT_TRUE(Exists("C:\\MISSING\\C.TXT"));
}

// A destination that cannot be written is reported by its path, copying goes on, and the
// end says the installation is incomplete. So are entries without two commas or with names
// longer than 12 characters, each named with its number.
TEST_F(SetupRun, UnwritableDestinationAndBadEntriesAreReported) {
  MakeDisk("A:\\BAD",
           "[Files]\r\n1=A.TXT,BLOCKED.TXT,1\r\n2=NOCOMMAS\r\n3=A.TXT,THIRTEENCHARS,1\r\n4=A.TXT,"
           "NOKEY.TXT,9\r\n"
           "5=B.TXT,B.TXT,1\r\n[Dirs]\r\n1=\\\r\n",
           {{"A.TXT", "a"}, {"B.TXT", "b"}});
  MakeDirectoryPath("C:\\BAD\\BLOCKED.TXT");  // a directory where the file should go
  const std::string bad = Text(IDS_BAD_ENTRY);
  SetupScript s;
  Install(s, "C:\\BAD");
  AnswerText(s, "The \"C:\\BAD\\BLOCKED.TXT\" " + Text(IDS_CANNOT_WRITE), IDOK);
  AnswerText(s, "The entry 2=NOCOMMAS " + bad, IDOK);
  AnswerText(s, "The entry 3=A.TXT,THIRTEENCHARS,1 " + bad, IDOK);
  AnswerText(s, "The entry 4=A.TXT,NOKEY.TXT,9 " + bad, IDOK);
  Answer(s, IDS_INCOMPLETE, IDOK);
  EXPECT_EQ(RunFrom("A:\\BAD", s), SetupEnd::Incomplete);
  EXPECT_EQ(ReadBytes("C:\\BAD\\B.TXT"), "b") << "copying went on";
  EXPECT_EQ(g_seen.bar.back(), 100);
}

// An empty [Files] section finishes at once: the bar at 100 and the group question. Yes to
// the restart restarts; No (every other test) does not.
TEST_F(SetupRun, EmptyFilesFinishesAtOnceAndYesRestarts) {
  MakeDisk("A:\\EMPTY", "[Files]\r\n[Dirs]\r\n1=\\\r\n", {});
  SetupScript s;
  Install(s, "C:\\EMPTY");
  Answer(s, IDS_CREATE_GROUP, IDNO);
  Answer(s, IDS_RESTART, IDYES);
  EXPECT_EQ(RunFrom("A:\\EMPTY", s), SetupEnd::Installed);
  EXPECT_EQ(g_seen.bar, (std::vector<int>{0, 100}));
  EXPECT_EQ(restarts, 1);
}

// Without GAUGE.DLL: message 1000 before any dialog.
TEST_F(SetupRun, NoGaugeEndsBeforeAnyDialog) {
  MakeDisk("A:\\NOGAUGE", NumberedInf(1), Numbered(1), false);
  bool mainSeen = false;
  SetupScript s;
  s.When(
      "message 1000",
      [&] {
        mainSeen = mainSeen || FindTopWindow("Quillon 2.11 Installation");
        return FindSetupBox(Text(IDS_NO_GAUGE)) != nullptr;
      },
      [] {
        HWND box = FindSetupBox(Text(IDS_NO_GAUGE));
        EXPECT_EQ(Look(box), LookOf(IDS_NO_GAUGE));
        Click(box, IDOK);
      });
  EXPECT_EQ(RunFrom("A:\\NOGAUGE", s), SetupEnd::NoGauge);
  EXPECT_FALSE(mainSeen);
}

// No copy buffer: 1004, then 1002, and the end.
TEST_F(SetupRun, NoMemoryForTheCopyBuffer) {
  MakeDisk("A:\\NOMEM", NumberedInf(1), Numbered(1));
  SetupScript s;
  Answer(s, IDS_NO_MEMORY, IDOK);
  Answer(s, IDS_NOT_INSTALLED, IDOK);
  SetupEnd end = SetupEnd::Installed;
  SetCurrentDirectoryA("A:\\NOMEM");
  SetupSystem system;
  system.allocate = [](DWORD) -> void* { return nullptr; };
  s.Run([&] { end = RunSetup(GetModuleHandleA(nullptr), system); });
  EXPECT_EQ(s.Failure(), "");
  EXPECT_EQ(end, SetupEnd::NoMemory);
}

// Yes to the group without PMSCRIPT.EXE: the group script is written (eleven lines, every
// "$" replaced), the program cannot start, and the wait ends at the first tick.
TEST_F(SetupRun, GroupScriptWrittenAndMissingPmscriptEndsTheWait) {
  MakeDisk("A:\\GROUP", "[Files]\r\n1=A.TXT,A.TXT,1\r\n[Dirs]\r\n1=\\BIN\r\n", {{"A.TXT", "a"}});
  DWORD asked = 0, restartAsked = 0;
  SetupScript s;
  Install(s, "C:\\GROUP");
  s.When(
      "message 1003", [] { return FindSetupBox(Text(IDS_CREATE_GROUP)) != nullptr; },
      [&] {
        asked = GetTickCount();
        Click(FindSetupBox(Text(IDS_CREATE_GROUP)), IDYES);
      });
  s.When(
      "message 1005", [] { return FindSetupBox(Text(IDS_RESTART)) != nullptr; },
      [&] {
        restartAsked = GetTickCount();
        Click(FindSetupBox(Text(IDS_RESTART)), IDNO);
      });
  EXPECT_EQ(RunFrom("A:\\GROUP", s), SetupEnd::Installed);
  EXPECT_LT(restartAsked - asked, 1500u) << "the wait ends at its first tick";
  std::string script = ReadBytes("C:\\GROUP\\BIN\\PMSCRIPT.INF");
  std::vector<std::string> lines;
  for (size_t at = 0; at < script.size();) {
    size_t end = script.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(script.substr(at, end - at));
    at = end + 2;
  }
  EXPECT_EQ(
      lines,
      (std::vector<std::string>{
          "TITLE:Creating Groups for Quillon 2.11",
          "INITIATE:Progman,Progman",
          "EXECUTE:[CreateGroup(Quillon 2.11)]",
          "EXECUTE:[ShowGroup(Quillon 2.11,1)]",
          "EXECUTE:[ReplaceItem(Quillon 2.11)]",
          "EXECUTE:[AddItem(C:\\GROUP\\BIN\\QUILLON.EXE,Quillon 2.11,C:\\GROUP\\BIN\\QUILLON.EXE)]",
          "EXECUTE:[AddItem(C:\\GROUP\\BIN\\QUILLON.HLP,Quillon 2.11 "
          "Help,C:\\GROUP\\BIN\\HELP.ICO)]",
          "EXECUTE:[AddItem(C:\\GROUP\\BIN\\VBAPI.HLP,VBApi Help,C:\\GROUP\\BIN\\HELP.ICO)]",
          "EXECUTE:[AddItem(C:\\GROUP\\README.TXT,Read Me,C:\\GROUP\\BIN\\README.ICO)]",
          "EXECUTE:[AddItem(C:\\GROUP\\DEMO\\DEMO.EXE,Demo,C:\\GROUP\\DEMO\\DEMO.EXE)]",
          "EXECUTE:[ShowGroup(Quillon 2.11,2)]",
      }));
}

// Cancel while waiting for the group program: No lets the wait go on, Yes ends with 1002.
// The group program is the real one; with none of the group's files installed it reports
// the items the Program Manager refused, and waits for its message to be answered.
TEST_F(SetupRun, CancelWhileWaitingForTheGroupProgram) {
  MakeDisk("A:\\WAIT", "[Files]\r\n1=PMSCRIPT.EXE,PMSCRIPT.EXE,1\r\n[Dirs]\r\n1=\\BIN\r\n", {});
  ASSERT_TRUE(CopyFileA(WindowsPath(PMSCRIPT_EXE).c_str(), "A:\\WAIT\\PMSCRIPT.EXE", FALSE));
  bool restartAskedEarly = false;
  DWORD since = 0;
  auto groupMessage = [] { return FindTopWindow("Program Manager Group", AnyProcess); };
  SetupScript s;
  Install(s, "C:\\WAIT");
  Answer(s, IDS_CREATE_GROUP, IDYES);
  s.When(
      "the group program's message",
      [&] { return groupMessage() && GetDlgItem(groupMessage(), 0xFFFF); },
      [] { Click(FindTopWindow("Installation Status"), IDCANCEL); });
  Answer(s, IDS_CANCEL_QUESTION, IDNO);
  s.When(
      "still waiting a while",
      [&] {
        if (!since) since = GetTickCount();
        restartAskedEarly = restartAskedEarly || FindSetupBox(Text(IDS_RESTART));
        return GetTickCount() - since > 700;
      },
      [] { Click(FindTopWindow("Installation Status"), IDCANCEL); });
  Answer(s, IDS_CANCEL_QUESTION, IDYES);
  Answer(s, IDS_NOT_INSTALLED, IDOK);
  SetupEnd end = RunFrom("A:\\WAIT", s);
  if (HWND box = groupMessage()) Click(box, IDOK);
  EXPECT_EQ(end, SetupEnd::Cancelled);
  EXPECT_FALSE(restartAskedEarly);
}

// No fixed limit: a long installation directory is written whole into every line.
TEST(GroupScript, LongInstallationDirectoryIsNotCut) {
  std::string dir = "C:\\" + std::string(120, 'D');
  std::string text =
      GroupScriptText(GetModuleHandleA(nullptr), IDS_GROUP_FIRST, IDS_GROUP_LAST, dir);
  size_t count = 0;
  for (size_t at = text.find(dir); at != std::string::npos; at = text.find(dir, at + 1)) ++count;
  EXPECT_EQ(count, 10u);  // twice in each of the five AddItem lines
  EXPECT_NE(text.find("EXECUTE:[ShowGroup(Quillon 2.11,2)]\r\n"), std::string::npos);
}

}  // namespace
