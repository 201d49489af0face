// A saved control opened again: Next on the Project page offers the F.qln it finds, and
// QUILLON.EXE PATH\F.QLN opens one at start; every page shows what was saved; a damaged
// record is refused with the reader's message; a second Save that meets the author's
// changes says which files hold conflicts. The support directory of a run started away from
// the support files is the program's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "description/description_reader.h"
#include "description/description_writer.h"
#include "description/saved_project.h"
#include "output/project_writer.h"
#include "output/safe_files.h"
#include "tests/windows/support/files.h"
#include "tests/windows/support/items.h"
#include "tests/windows/support/pages.h"
#include "tests/windows/support/process.h"
#include "tests/windows/support/screen.h"
#include "texts/template_bank.h"
#include "ui/add_page.h"
#include "ui/control_page.h"
#include "ui/message_box.h"
#include "ui/preferences_dialog.h"
#include "ui/program.h"
#include "ui/saved_control.h"
#include "ui/startup.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaved = R"({"fileName": "DIAL", "projectDirectory": "C:\\WORK\\DIAL",
  "compiler": "Visual C++ 1.x", "createResourceFile": true, "contextHelp": false,
  "control": {"name": "Meter", "parentClass": "Button", "windowStyles": ["bs_PushButton"],
    "modelFlags": ["MODEL_fFocusOk"], "version": "2.0", "defaultWidth": 120,
    "defaultHeight": 40, "defaultPropertyIndex": 2, "copyApiLibrary": false,
    "properties": [{"name": "Speed", "dataType": "Short"},
                   {"name": "Mode", "dataType": "Enum", "enumItems": ["Red", "Green"]}],
    "events": [{"name": "Moved", "parameters": "X As Integer", "noUnload": true}],
    "selectedEvents": ["CLICK", "Moved"], "methods": ["REFRESH"],
    "messages": ["WM_PAINT", "WM_SIZE"]}})";

// A folder of the test's own, emptied first; it stays for a look after a failure.
std::string FreshFolder(const char* name) {
  fs::path dir = TempPath(name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

Description Parse(const char* json) {
  Description d;
  ReadResult r = ReadDescription(json, "C:\\", "", d);
  EXPECT_TRUE(r.ok) << r.error;
  return d;
}

// Writes F.qln alone into `folder`\DIAL, as a save leaves it.
std::string WriteRecord(const std::string& folder, const char* json) {
  fs::create_directories(fs::path(folder) / "DIAL");
  SavedRecord record{kSavedBy, "2023-11-14T22:13:20Z", {}};
  std::string path = (fs::path(folder) / "DIAL" / "DIAL.qln").string();
  std::ofstream(path, std::ios::binary) << WriteSavedProject(Parse(json), record);
  return path;
}

// A box is up showing message `number`, its %1 filled in.
bool MessageShownWith(int number) {
  HWND box = FindMessageBox();
  std::string text = LoadMessageText(number);
  return box && MessageBoxText(box).rfind(text.substr(0, text.find("%1")), 0) == 0;
}

std::string ListText(HWND list, int at) {
  char text[256] = {};
  SendMessageA(list, LB_GETTEXT, at, LPARAM(text));
  return text;
}
// The entries of a multiple-selection list that are selected.
std::vector<std::string> SelectedEntries(HWND list) {
  std::vector<std::string> out;
  for (LRESULT i = 0, n = SendMessageA(list, LB_GETCOUNT, 0, 0); i < n; ++i)
    if (SendMessageA(list, LB_GETSEL, i, 0) > 0) out.push_back(ListText(list, int(i)));
  return out;
}

// The description in memory, without the directory the pages chose.
std::string Described(Description d) {
  d.Settings.ProjectDirectory.clear();
  return WriteDescription(d);
}

class SavedControl : public ::testing::Test {
 protected:
  void SetUp() override {
    GetCurrentDirectoryA(MAX_PATH, before_);
    ResetRun();
    ForgetOfferedSavedControls();
  }
  void TearDown() override { SetCurrentDirectoryA(before_); }
  char before_[MAX_PATH] = {};
};

// Walked to the Control page with another file name first, back, then to the saved one: the
// question names the control and its date, and the pages that exist show it.
TEST_F(SavedControl, NextOffersItAndEveryPageShowsWhatWasSaved) {
  std::string folder = FreshFolder("quillon-reopen");
  WriteRecord(folder, kSaved);
  std::string question;
  Script s;
  s.When("the Project page", ProjectUp, [&] {
    SetCurrentDirectoryA(folder.c_str());
    Type(Pages.ProjectPage, 100, "OTHER");
    Click(Pages.ProjectPage, 997);
  });
  s.When("the Control page of a new control", ControlUp, [] {
    Type(Pages.ControlPage, 100, "Typed");
    Click(Pages.ControlPage, 20);
  });
  s.When("the Project page again", ProjectUp, [] {
    Type(Pages.ProjectPage, 100, "DIAL");
    Click(Pages.ProjectPage, 997);
  });
  s.When(
      "the question to open it", [] { return MessageShownWith(6105); },
      [&] { question = MessageBoxText(FindMessageBox()); });
  s.Pause(300).Do("a look at it, and Yes", [] {
    SaveScreenshot(FindMessageBox(), "open-saved-control");
    Click(FindMessageBox(), MessageResult::Yes);
  });
  s.When("the Control page showing it", ControlUp, [] {
    HWND page = Pages.ControlPage;
    EXPECT_EQ(WindowText(GetDlgItem(page, ControlId::Name)), "Meter");
    EXPECT_EQ(WindowText(GetDlgItem(page, ControlId::ParentClass)), "Button");
    EXPECT_EQ(SelectedEntries(GetDlgItem(page, ControlId::ModelFlags)),
              std::vector<std::string>{"MODEL_fFocusOk"});
    EXPECT_EQ(SelectedEntries(GetDlgItem(page, ControlId::WindowStyles)),
              std::vector<std::string>{"bs_PushButton"});
    EXPECT_TRUE(IsDlgButtonChecked(page, ControlId::Version1 + 1));
    // The Project page shows the saved compiler and options.
    EXPECT_EQ(SendDlgItemMessageA(Pages.ProjectPage, 105, CB_GETCURSEL, 0, 0), 3);
    EXPECT_FALSE(IsDlgButtonChecked(Pages.ProjectPage, 103));
    EXPECT_EQ(WindowText(GetDlgItem(Pages.ProjectPage, 101)), "DIAL");
    Click(page, 997);
  });
  s.When("the Add page showing it", AddUp, [] {
    HWND page = Pages.AddPage;
    std::vector<std::string> chosen = ListTexts(page, AddId::SelectedProperties);
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), "Speed"), chosen.end());
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), "Mode"), chosen.end());
    EXPECT_EQ(SelectedEntries(GetDlgItem(page, AddId::Events)),
              (std::vector<std::string>{"CLICK", "Moved"}));
    EXPECT_EQ(SelectedEntries(GetDlgItem(page, AddId::Methods)),
              std::vector<std::string>{"REFRESH"});
    EXPECT_EQ(ListTexts(page, AddId::SelectedMessages),
              (std::vector<std::string>{"WM_PAINT", "WM_SIZE"}));
    EXPECT_TRUE(Visible(GetDlgItem(page, AddId::DeleteProperty)));
    // On the Messages tab the saved messages can be deleted.
    SendMessageA(GetDlgItem(page, 0), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3 * 107 + 20, 8));
    EXPECT_TRUE(Visible(GetDlgItem(page, AddId::DeleteMessage)));
    Click(page, AddId::Preferences);
  });
  OnDialog(s, "Control Preferences", [](HWND d) {
    EXPECT_EQ(ItemText(d, PreferencesId::Width), "120");
    EXPECT_EQ(ItemText(d, PreferencesId::Height), "40");
    EXPECT_EQ(SendDlgItemMessageA(d, PreferencesId::DefaultProperty, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(IsDlgButtonChecked(d, PreferencesId::CopyHeader), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, PreferencesId::CopyLibrary), BST_UNCHECKED);
    Click(d, IDCANCEL);  // looked at only
  });
  s.When(
      "the Add page after Preferences",
      [] { return AddUp() && !FindDialog("Control Preferences"); },
      [] { Click(Pages.AddPage, AddId::Prev); });
  // Back to the Project page and on again: the record was offered once, and is not again.
  s.When("the Control page again", ControlUp, [] { Click(Pages.ControlPage, 20); });
  s.When("the Project page once more", ProjectUp, [] { Click(Pages.ProjectPage, 997); });
  ExitFromControl(s);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_NE(question.find("Meter (DIAL.qln, saved 2023-11-14 22:13:20 UTC)"), std::string::npos)
      << question;
  // One record, the saved one, with what Preferences and the dialogs read: the description in
  // memory is the one saved, key for key.
  Description& d = TheDescription();
  EXPECT_EQ(d.Controls.size(), 1u);
  EXPECT_EQ(Described(d), Described(Parse(kSaved)));
  EXPECT_EQ(d.Settings.ProjectDirectory, (fs::path(folder) / "DIAL").string());
}

TEST_F(SavedControl, ADamagedRecordIsRefusedWithTheReadersMessageAndNothingChanges) {
  std::string folder = FreshFolder("quillon-damaged");
  fs::create_directories(fs::path(folder) / "DIAL");
  std::ofstream(fs::path(folder) / "DIAL" / "DIAL.qln")
      << R"({"fileName": "DIAL", "control": {"name": "Meter", "version": "4.0"}})";
  std::string refusal;
  Script s;
  s.When("the Project page", ProjectUp, [&] {
    SetCurrentDirectoryA(folder.c_str());
    Type(Pages.ProjectPage, 100, "DIAL");
    Click(Pages.ProjectPage, 997);
  });
  s.When(
      "the refusal", [] { return MessageShownWith(5100); },
      [&] {
        refusal = MessageBoxText(FindMessageBox());
        Click(FindMessageBox(), MessageOkId);
      });
  s.When("the Control page of a new control", ControlUp, [] {
    EXPECT_EQ(WindowText(GetDlgItem(Pages.ControlPage, ControlId::Name)), "");
    EXPECT_EQ(SendDlgItemMessageA(Pages.ProjectPage, 105, CB_GETCURSEL, 0, 0), 1);
  });
  ExitFromControl(s);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_NE(refusal.find("control.version: \"4.0\" is not one of"), std::string::npos) << refusal;
  EXPECT_EQ(TheDescription().CurrentControl->Name, "");
  EXPECT_EQ(TheDescription().Settings.Compiler, CompilerKind::Delphi);
}

// The second Save of an opened control, into a folder where the author changed a line the
// new save changes too: the closing notice names the file with the conflict and the .new file.
TEST_F(SavedControl, ASecondSaveNamesTheConflictsAndTheNewFiles) {
  std::string folder = FreshFolder("quillon-conflict");
  std::string project = (fs::path(folder) / "DIAL").string();
  std::string support = WindowsPath(QUILLON_TEST_SUPPORT_DIR);
  {
    Description first = Parse(kSaved);
    first.Settings.ProjectDirectory = project;
    DirectoryFiles disk(project, support + "\\");
    struct Quiet : SaveMessages {
      void Show(int, std::string_view, bool) override {}
      void Refuse(const Refusal&) override {}
    } quiet;
    ASSERT_TRUE(SaveProject(first.Settings, *first.CurrentControl, disk, quiet));
  }
  auto edit = [&](const char* name, const std::string& line, const std::string& by) {
    fs::path p = fs::path(project) / name;
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    in.close();
    ASSERT_NE(text.find(line), std::string::npos) << line;
    text.replace(text.find(line), line.size(), by);
    std::ofstream(p, std::ios::binary) << text;
  };
  edit("DIAL.h", "    SHORT    Speed;", "    SHORT    Speed;  // rpm");
  std::ofstream(fs::path(project) / "bmp8006.bmp", std::ios::binary) << "mine";

  std::string closing;
  Script s;
  s.When("the Project page", ProjectUp, [&] {
    SetCurrentDirectoryA(folder.c_str());
    Type(Pages.ProjectPage, 100, "DIAL");
    Click(Pages.ProjectPage, 997);
  });
  s.When(
      "the question to open it", [] { return MessageShownWith(6105); },
      [] { Click(FindMessageBox(), MessageResult::Yes); });
  s.When("the Control page", ControlUp, [] { Click(Pages.ControlPage, 997); });
  s.When("the Add page", AddUp, [&] {
    TheDescription().Settings.SupportDirectory = support + "\\";
    // The Speed property becomes a Long: the line the author changed changes.
    TheDescription().CurrentControl->Properties[1].DataType = PropertyDataType::LongInt;
    Click(Pages.AddPage, AddId::Save);
  });
  s.When(
      "the closing notice", [] { return MessageShownWith(6101); },
      [&] {
        HWND box = FindMessageBox();
        closing = MessageBoxText(box);
        SaveScreenshot(box, "saved-with-conflicts");
        Click(box, MessageOkId);
      });
  s.When("the Add page after the save", AddUp, [] { Click(Pages.AddPage, AddId::Exit); });
  Answer(s, 6003, MessageResult::Yes);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_NE(closing.find(FormatMessageText(6103, "DIAL.h")), std::string::npos) << closing;
  EXPECT_EQ(closing.find("bmp8006.bmp.new"), std::string::npos) << closing;  // unchanged support
  std::ifstream in(fs::path(project) / "DIAL.h", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("<<<<<<< yours\r\n    SHORT    Speed;  // rpm\r\n=======\r\n"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(fs::path(project) / "DIAL.h.bak"));
}

// A folder with files of the set and no record: Save asks once, naming those that differ;
// No keeps them and writes the others, the record included.
TEST_F(SavedControl, FilesNoRecordKnowsAreAskedAboutOnce) {
  std::string folder = FreshFolder("quillon-unknown");
  std::string project = (fs::path(folder) / "DIAL").string();
  fs::create_directories(project);
  std::ofstream(fs::path(project) / "DIAL.dpr", std::ios::binary) << "program mine;\r\n";
  std::ofstream(fs::path(project) / "DIAL.opt", std::ios::binary) << "[mine]\r\n";
  std::string support = WindowsPath(QUILLON_TEST_SUPPORT_DIR);
  std::string question;
  std::vector<int> closing;
  Script s;
  s.When("the Project page", ProjectUp, [&] {
    SetCurrentDirectoryA(folder.c_str());
    Type(Pages.ProjectPage, 100, "DIAL");
    Click(Pages.ProjectPage, 997);
  });
  s.When("the Control page", ControlUp, [] {
    Type(Pages.ControlPage, 100, "Meter");
    Click(Pages.ControlPage, 997);
  });
  s.When("the Add page", AddUp, [&] {
    TheDescription().Settings.SupportDirectory = support + "\\";
    Click(Pages.AddPage, AddId::Save);
  });
  s.When(
      "the question", [] { return MessageShownWith(6100); },
      [&] {
        question = MessageBoxText(FindMessageBox());
        SaveScreenshot(FindMessageBox(), "replace-changed-files");
        Click(FindMessageBox(), MessageResult::No);
      });
  Answer(s, 6005, MessageOkId, &closing);
  s.When("the Add page after the save", AddUp, [] { Click(Pages.AddPage, AddId::Exit); });
  Answer(s, 6003, MessageResult::Yes);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_NE(question.find("DIAL.dpr, DIAL.opt"), std::string::npos) << question;
  EXPECT_EQ(ReadBytes((fs::path(project) / "DIAL.dpr").string()), "program mine;\r\n");
  EXPECT_EQ(ReadBytes((fs::path(project) / "DIAL.opt").string()), "[mine]\r\n");
  EXPECT_TRUE(fs::exists(fs::path(project) / "DIAL.res"));
  EXPECT_TRUE(fs::exists(fs::path(project) / "DIAL.qln"));
}

TEST(SupportDirectoryAtStart, TheStartDirectoryWhenItHoldsTheSupportFilesElseTheProgramsFolder) {
  std::string with = FreshFolder("quillon-support-here"),
              without = FreshFolder("quillon-elsewhere");
  std::ofstream(fs::path(with) / "autorc.rc") << "// resources\n";
  EXPECT_EQ(SupportDirectoryFor(with, "C:\\QUILLON\\BIN"), with + "\\");
  EXPECT_EQ(SupportDirectoryFor(without, "C:\\QUILLON\\BIN"), "C:\\QUILLON\\BIN\\");
  EXPECT_EQ(SupportDirectoryFor(without, "C:\\"), "C:\\");
}

TEST(CommandLine, TheFirstArgumentQuotedOrNot) {
  EXPECT_EQ(FirstCommandLineArgument(""), "");
  EXPECT_EQ(FirstCommandLineArgument("  C:\\P\\DIAL.QLN more"), "C:\\P\\DIAL.QLN");
  EXPECT_EQ(FirstCommandLineArgument("\"C:\\My Work\\DIAL.QLN\" x"), "C:\\My Work\\DIAL.QLN");
}

// QUILLON.EXE PATH\F.QLN, started from elsewhere: the Project page starts in the folder above
// the project, its fields as saved, and the Control page shows the control.
TEST(CommandLine, QuillonStartedWithASavedControlOpensIt) {
  std::string exe = WindowsPath(QUILLON_EXE);
  std::string folder = FreshFolder("quillon-command-line");
  std::string path = WriteRecord(folder, kSaved);
  Process quillon;
  ASSERT_TRUE(quillon.Start(exe, "\"" + path + "\"", "C:\\windows"));
  auto wait = [&](const char* caption) {
    return WaitForWindow([&] { return FindTopWindow(caption, quillon.Id()); });
  };
  auto text = [](HWND w, int id) {
    char t[MAX_PATH] = {};
    GetDlgItemTextA(w, id, t, MAX_PATH);
    return std::string(t);
  };
  HWND page = wait("Quillon Project");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(text(page, 100), "DIAL");
  EXPECT_EQ(text(page, 101), "DIAL");
  EXPECT_EQ(lstrcmpiA(text(page, 1088).c_str(), folder.c_str()), 0) << text(page, 1088);
  EXPECT_EQ(SendDlgItemMessageA(page, 105, CB_GETCURSEL, 0, 0), 3);
  EXPECT_FALSE(IsDlgButtonChecked(page, 103));
  // Next finds the record that the pages show already: nothing to ask.
  PostMessageA(page, WM_COMMAND, MAKEWPARAM(997, BN_CLICKED), 0);
  HWND control = wait("Control Options");
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(text(control, 100), "Meter");
}

}  // namespace

namespace {

// Installed as setup installs it, the support files beside QUILLON.EXE, and started in a
// folder that has none of them (as a group item without a working folder starts it): the
// save writes the whole project, the copied files included.
TEST(SupportDirectoryAtStart, QuillonStartedElsewhereSavesAWholeProject) {
  std::string exe = WindowsPath(QUILLON_EXE), support = WindowsPath(QUILLON_TEST_SUPPORT_DIR);
  std::string installed = FreshFolder("quillon-installed"), work = FreshFolder("quillon-work");
  fs::copy_file(exe, fs::path(installed) / "QUILLON.EXE");
  fs::copy_file(fs::path(exe).parent_path() / "QUILLON.FON", fs::path(installed) / "QUILLON.FON");
  for (const auto& entry : fs::directory_iterator(support))
    fs::copy_file(entry.path(), fs::path(installed) / entry.path().filename());
  std::string program = (fs::path(installed) / "QUILLON.EXE").string();
  Process quillon;
  ASSERT_TRUE(quillon.Start(program, "", work.c_str()));
  auto wait = [&](const char* caption) {
    return WaitForWindow([&] { return FindTopWindow(caption, quillon.Id()); });
  };
  auto click = [](HWND w, int id) { PostMessageA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
  HWND page = wait("Quillon Project");
  ASSERT_NE(page, nullptr);
  SetDlgItemTextA(page, 100, "LAMP");
  click(page, 997);
  HWND control = wait("Control Options");
  ASSERT_NE(control, nullptr);
  SetDlgItemTextA(control, 100, "Lamp");
  click(control, 997);
  HWND add = WaitForWindow([&] {
    return FindTopWindow(nullptr, quillon.Id(),
                         [](HWND w) { return GetDlgItem(w, AddId::Save) != nullptr; });
  });
  ASSERT_NE(add, nullptr);
  click(add, AddId::Save);
  HWND box = wait("Quillon");
  ASSERT_NE(box, nullptr);
  char text[512] = {};
  GetDlgItemTextA(box, MessageTextId, text, sizeof text);
  EXPECT_EQ(std::string(text), LoadTemplate(6005));
  for (const char* name : {"LAMP.dpr", "LAMP.res", "vbapi.dcu", "LAMP.opt", "LAMP.hpj", "LAMP.rtf",
                           "help.ico", "LAMP.bmp", "LAMP.qln"})
    EXPECT_TRUE(fs::exists(fs::path(work) / "LAMP" / name)) << name;
}

}  // namespace
