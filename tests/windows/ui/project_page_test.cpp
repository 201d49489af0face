// The Project page: its first state, the New Subdirectory field following the file name,
// what Next reads and refuses, Enter, Exit and Escape.
#include <gtest/gtest.h>

#include "model/model.h"
#include "tests/windows/support/files.h"
#include "tests/windows/support/item_ids.h"
#include "tests/windows/support/pages.h"
#include "ui/about_box.h"
#include "ui/control_page.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/project_page.h"

namespace {

TEST(ProjectPage, FirstState) {
  ResetRun();
  // The script fills this in while the page is open; the checks run after the page has closed, so
  // a failed one cannot leave it standing.
  struct {
    bool centred = false, resource = false, help = false, fileControlsHidden = true;
    std::string caption;
    std::vector<std::string> compilers;
    int selected = -1;
  } seen;
  Script s;
  s.When("the Project page", ProjectUp, [] {}).Pause(400).Do("look at it", [&] {
    HWND page = Pages.ProjectPage;
    SaveScreenshot(page, "project-page");
    seen.centred = IsCentred(page);
    seen.caption = WindowText(page);
    seen.resource = IsDlgButtonChecked(page, ProjectId::CreateResourceFile) == BST_CHECKED;
    seen.help = IsDlgButtonChecked(page, ProjectId::ContextHelp) == BST_CHECKED;
    seen.compilers = ComboTexts(page, ProjectId::Compiler);
    seen.selected = int(SendDlgItemMessageA(page, ProjectId::Compiler, CB_GETCURSEL, 0, 0));
    using namespace ProjectPageItem;
    // One visible control is enough to clear the flag. The flag starts true, so the loop only has
    // to look for an exception.
    for (int id : {FileNameLabel, FileNameEdit, FileList, FileTypeLabel, FileTypeList, FileHelp,
                   ReadOnly, FileOk})
      if (IsWindowVisible(GetDlgItem(page, id))) seen.fileControlsHidden = false;
    Click(page, ExitButtonId);
  });
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_TRUE(seen.centred);
  EXPECT_EQ(seen.caption, "Quillon Project");
  EXPECT_TRUE(seen.resource);
  EXPECT_TRUE(seen.help);
  EXPECT_TRUE(seen.fileControlsHidden);
  // The order matters as well as the names: the position in this list is the index the combo box
  // reports and the one NextReadsTheSettings selects by.
  EXPECT_EQ(seen.compilers, (std::vector<std::string>{"Borland C++ 4.x", "Delphi", "Pascal 7.0",
                                                      "Visual C++ 1.x"}));
  // Index 1 is Delphi, the second entry of the list above.
  EXPECT_EQ(seen.selected, 1);
}

// The subdirectory follows every notification of the file name, cut at 8 characters; what
// the user typed into it lasts until the file name field notifies again.
TEST(ProjectPage, SubdirectoryFollowsFileName) {
  ResetRun();
  std::string afterTyping, afterOwnEdit, afterFocus;
  Script s;
  s.When("the Project page", ProjectUp, [&] {
    HWND page = Pages.ProjectPage;
    // Eleven characters are typed, and the first eight, Thermome, are expected in the
    // subdirectory.
    Type(page, ProjectId::FileName, "Thermometer");
    afterTyping = GetItemText(page, ProjectId::Subdirectory);
    SetFocus(GetDlgItem(page, ProjectId::Subdirectory));  // leaving the file name notifies too
    Type(page, ProjectId::Subdirectory, "other");
    afterOwnEdit = GetItemText(page, ProjectId::Subdirectory);
    // The file name's text does not change here; gaining the focus is the notification, and it is
    // enough to replace "other" with Thermome again.
    SetFocus(GetDlgItem(page, ProjectId::FileName));
    afterFocus = GetItemText(page, ProjectId::Subdirectory);
  });
  ExitFromProject(s);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(afterTyping, "Thermome");
  EXPECT_EQ(afterOwnEdit, "other");
  EXPECT_EQ(afterFocus, "Thermome");
}

// Next reads the file name, builds the project directory from where the user has
// navigated, and takes the compiler; Delphi (1) unless another one is chosen.
TEST(ProjectPage, NextReadsTheSettings) {
  struct Case {
    const char* directory;
    const char* fileName;
    const char* subdirectory;  // nullptr: as the file name left it
    int compiler;              // -1: untouched
    const char* expectedDirectory;
    CompilerKind expectedCompiler;
  };
  TempFolder folder("quillon-ui-deep");
  const std::string& deep = folder.Path();
  // The cases below keep bare pointers into this string and into the folder's path, so both have
  // to live until the loop is done.
  std::string deepMeter = folder / "Meter";
  const Case cases[] = {
      {"C:\\", "Meter", nullptr, -1, "C:\\Meter", CompilerKind::Delphi},
      {deep.c_str(), "Meter", nullptr, 3, deepMeter.c_str(), CompilerKind::VisualCpp1},
      {deep.c_str(), "Meter", "", 0, deep.c_str(), CompilerKind::BorlandCpp4},
      {"C:\\", "Gauge_2", "", 2, "C:\\", CompilerKind::Pascal7},
  };
  char before[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, before);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.directory) + " " + c.fileName);
    ResetRun();
    Script s;
    s.When("the Project page", ProjectUp, [&] {
      HWND page = Pages.ProjectPage;
      // The current directory is changed after the page has opened, as navigating would do, so the
      // expected path comes out only if the directory is read later than the page's start.
      SetCurrentDirectoryA(c.directory);
      // The file name goes in first: its notifications overwrite the subdirectory, so typing the
      // two in the other order would lose the case's own subdirectory.
      Type(page, ProjectId::FileName, c.fileName);
      if (c.subdirectory) Type(page, ProjectId::Subdirectory, c.subdirectory);
      // CB_SETCURSEL sends no CBN_SELCHANGE, so the page is not told of the choice and has to read
      // it from the combo box.
      if (c.compiler >= 0)
        SendDlgItemMessageA(page, ProjectId::Compiler, CB_SETCURSEL, c.compiler, 0);
      Click(page, NextButtonId);
    });
    // Arriving at the Control page shows that Next accepted the input. The script then goes back,
    // because the run is ended from the Project page.
    s.When("the Control page", ControlUp, [] {});
    s.Do("leave", [] { Click(Pages.ControlPage, PrevButtonId); });
    ExitFromProject(s);
    RunProjectPage(s);
    ASSERT_EQ(s.Failure(), "");
    // The settings are read after the run has ended, so they have to outlast the pages.
    const ProjectSettings& p = TheDescription().Settings;
    EXPECT_EQ(p.FileName, c.fileName);
    EXPECT_EQ(p.ProjectDirectory, c.expectedDirectory);
    EXPECT_EQ(p.Compiler, c.expectedCompiler);
  }
  SetCurrentDirectoryA(before);
}

// What Next refuses keeps the page open with the message that says why.
TEST(ProjectPage, NextRefusesAndStays) {
  struct Case {
    const char* fileName;
    const char* subdirectory;  // nullptr: as the file name left it
    int message;
    const char* named;  // the text the message names, "" for none
  };
  // The file name and the subdirectory have messages of their own, 5031 and 5032, while a device
  // name gets 5060 in either field and in either case of letters. A well-formed name can still be
  // refused: begin is a reserved word in Pascal.
  const Case cases[] = {
      {"", nullptr, 5000, ""},
      {"9lives", nullptr, 5031, "9lives"},
      {"Thermometer", nullptr, 5031, "Thermometer"},  // 11 characters: never cut silently
      {"meter.1", nullptr, 5031, "meter.1"},
      {"begin", nullptr, 5033, "begin"},
      {"Meter", "my dir", 5032, "my dir"},
      {"Meter", "ninechars", 5032, "ninechars"},
      // a device's name opens the device, not a file or a folder
      {"CON", nullptr, 5060, "CON"},
      {"com1", nullptr, 5060, "com1"},
      {"Meter", "nul", 5060, "nul"},
      // F.bmp would be written over the toolbox picture copied beside it
      {"bmp8001", nullptr, 5041, "bmp8001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    ResetRun();
    std::string text;
    bool stayed = false;
    Script s;
    s.When("the Project page", ProjectUp, [&] {
      Type(Pages.ProjectPage, ProjectId::FileName, c.fileName);
      if (c.subdirectory) Type(Pages.ProjectPage, ProjectId::Subdirectory, c.subdirectory);
      Click(Pages.ProjectPage, NextButtonId);
    });
    s.When(
        "the refusal", [] { return FindMessageBox() != nullptr; },
        [&] {
          text = MessageBoxText(FindMessageBox());
          if (c.message == 5060 && !c.subdirectory)
            SaveScreenshot(FindMessageBox(), "refusal-device-name");
          Click(FindMessageBox(), MessageOkId);
        });
    // The page is judged only after the box has gone, when a late move to the Control page would
    // show.
    s.When(
        "the box to close", [] { return !FindMessageBox(); },
        [&] {
          stayed = ProjectUp() && !Pages.ControlPage;
          Click(Pages.ProjectPage, ExitButtonId);
        });
    RunProjectPage(s);
    ASSERT_EQ(s.Failure(), "");
    // The expected text is the program's own message with the two characters %1 replaced by the
    // refused text, so 5031 ends in 9lives for the second case. A message without %1 is compared
    // as it stands.
    std::string expected = LoadMessageText(c.message);
    size_t at = expected.find("%1");
    if (at != std::string::npos) expected.replace(at, 2, c.named);
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(stayed);
    // A run that gets to the Control page and exits there leaves one control, as EnterPressesNext
    // checks; an empty list shows that Next did not go on.
    EXPECT_TRUE(TheDescription().Controls.empty());
  }
}

// A project directory beyond 79 characters is refused, naming it.
TEST(ProjectPage, NextRefusesALongProjectDirectory) {
  ResetRun();
  TempFolder folder("quillon-ui-a-directory-name-of-some-length");
  // The two folder names have 42 and 35 characters. With the backslash between them and \Meter
  // that makes 84, over the limit of 79 whatever path the temporary folder stands in.
  std::string deep = folder / "and-another-one-below-it-to-pass-79";
  CreateDirectoryA(deep.c_str(), nullptr);
  char before[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, before);
  std::string text;
  Script s;
  s.When("the Project page", ProjectUp, [&] {
    // The subdirectory is left to follow the file name, so the directory refused is this folder
    // with \Meter added.
    SetCurrentDirectoryA(deep.c_str());
    Type(Pages.ProjectPage, ProjectId::FileName, "Meter");
    Click(Pages.ProjectPage, NextButtonId);
  });
  s.When(
      "the refusal", [] { return FindMessageBox() != nullptr; },
      [&] {
        text = MessageBoxText(FindMessageBox());
        Click(FindMessageBox(), MessageOkId);
      });
  ExitFromProject(s);
  RunProjectPage(s);
  // Put back before the ASSERT, since a failure there leaves the test at once.
  SetCurrentDirectoryA(before);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(text, "The project directory is longer than 79 characters: " + deep + "\\Meter");
}

// A folder whose name holds a character F.rtf or F.mak would read otherwise (Windows allows
// these in names) is refused as the project directory, naming the character.
TEST(ProjectPage, NextRefusesAProjectDirectoryTheProjectFilesWouldMisread) {
  TempFolder folder("quillon-ui-characters");
  char before[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, before);
  // These five are the characters of the message that Windows accepts in a folder's name. The
  // others it lists, such as < and *, cannot be tried this way because the folder could not be
  // created.
  for (char ch : std::string("{}#$^")) {
    SCOPED_TRACE(std::string(1, ch));
    ResetRun();
    // The character stands in the middle of the name, as in a#b, and in the parent folder rather
    // than in the typed subdirectory, so the whole path has to be examined.
    std::string inside = folder / (std::string("a") + ch + "b");
    ASSERT_TRUE(CreateDirectoryA(inside.c_str(), nullptr));
    std::string text;
    Script s;
    s.When("the Project page", ProjectUp, [&] {
      SetCurrentDirectoryA(inside.c_str());
      Type(Pages.ProjectPage, ProjectId::FileName, "Meter");
      Click(Pages.ProjectPage, NextButtonId);
    });
    s.When(
        "the refusal", [] { return FindMessageBox() != nullptr; },
        [&] {
          text = MessageBoxText(FindMessageBox());
          if (ch == '#') SaveScreenshot(FindMessageBox(), "refusal-directory-character");
          Click(FindMessageBox(), MessageOkId);
        });
    ExitFromProject(s);
    RunProjectPage(s);
    // Each pass puts the directory back, before its own ASSERT can leave the test.
    SetCurrentDirectoryA(before);
    ASSERT_EQ(s.Failure(), "");
    // The message names the character first and then the full directory, including the \Meter that
    // was still to be created.
    EXPECT_EQ(text, std::string("The project directory holds none of the characters { } # $ ^ \" "
                                "< > | ? * and this one holds ") +
                        ch + ": " + inside + "\\Meter");
    EXPECT_TRUE(TheDescription().Controls.empty());
  }
}

// Enter does what Next does.
TEST(ProjectPage, EnterPressesNext) {
  ResetRun();
  Script s;
  s.When("the Project page", ProjectUp, [] {
    Type(Pages.ProjectPage, ProjectId::FileName, "Meter");
    // The focus is set on purpose, because what Enter does depends on it: in the directory list it
    // opens a folder, as the next test checks.
    SetFocus(GetDlgItem(Pages.ProjectPage, ProjectId::FileName));
    PressKey(VK_RETURN);
  });
  ExitFromControl(s);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(TheDescription().Settings.FileName, "Meter");
  // No control was added by the script, so the one counted here comes from moving on to the
  // Control page.
  EXPECT_EQ(TheDescription().Controls.size(), 1u);
}

// Enter in the directory list opens the chosen directory and stays on the page; it does not
// press Next (which, with no file name, would refuse with 5000).
TEST(ProjectPage, EnterInTheDirectoryListOpensTheDirectory) {
  char before[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, before);
  TempFolder outer("quillon-ui-enter");
  CreateDirectoryA((outer / "inner").c_str(), nullptr);
  // Set before the page opens, so that its directory list is filled from this folder and holds the
  // inner one.
  SetCurrentDirectoryA(outer.Path().c_str());
  ResetRun();
  std::string opened;
  Script s;
  s.When("the Project page", ProjectUp, [] {
    HWND list = GetDlgItem(Pages.ProjectPage, ProjectId::DirectoryList);
    // The list shows folders in square brackets, hence [inner]. A start index of -1 searches the
    // whole list from the top.
    LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("[inner]"));
    // Inside the lambda a failed ASSERT leaves only this step, so Enter is not pressed on a wrong
    // entry; the rest of the script still runs and can close the page.
    ASSERT_NE(at, LB_ERR);
    SendMessageA(list, LB_SETCURSEL, at, 0);
    SetFocus(list);
    PressKey(VK_RETURN);
  });
  s.Pause(300).Do("look", [&] {
    // Read while the page is still open, because the test puts the old directory back once the run
    // is over.
    opened = CurrentDirectoryText();
    EXPECT_EQ(FindMessageBox(), nullptr) << "Enter pressed Next";
    EXPECT_FALSE(Visible(Pages.ControlPage));
  });
  s.When(
      "no message box", [] { return !FindMessageBox(); }, [] {});
  ExitFromProject(s);
  RunProjectPage(s);
  SetCurrentDirectoryA(before);
  ASSERT_EQ(s.Failure(), "");
  // The last six characters are \inner, which shows that the chosen folder was entered and not
  // merely selected.
  EXPECT_EQ(opened.substr(opened.size() - 6), "\\inner") << opened;
}

// Exit and Escape end the run at once with no question, even with the later pages alive
// and hidden; their windows go with it.
TEST(ProjectPage, ExitEndsAtOnceWithLaterPagesAlive) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Exit");
    ResetRun();
    // The handles are copied while the pages exist, since the entries in Pages are expected to be
    // null by the time the windows are checked.
    HWND control = nullptr, add = nullptr;
    bool askedAnything = false;
    Script s;
    ToControlPage(s);
    s.When("the Control page", ControlUp, [&] {
      control = Pages.ControlPage;
      // Next on this page is given a name to accept, so that the Add page comes up and there are
      // two later pages to leave behind.
      Type(control, ControlId::Name, "Gauge");
      Click(control, NextButtonId);
    });
    s.When("the Add page", AddUp, [&] {
      add = Pages.AddPage;
      // Going back twice, from Add to Control and from Control to Project, leaves both later pages
      // created but out of sight when the run is ended.
      Click(add, PrevButtonId);
    });
    s.When("the Control page again", ControlUp, [] { Click(Pages.ControlPage, PrevButtonId); });
    s.When("the Project page again", ProjectUp, [&] {
      if (escape) {
        // The key goes to the window with the focus, so the focus is first put on a field of the
        // Project page.
        SetFocus(GetDlgItem(Pages.ProjectPage, ProjectId::FileName));
        PressKey(VK_ESCAPE);
      } else {
        Click(Pages.ProjectPage, ExitButtonId);
      }
    });
    // Nothing may ask: a box would show up before the run ends.
    s.Run([&] {
      RunProjectPage(nullptr);
      // Looked up as soon as the page's run returns, inside the scripted run, so that a question
      // left on the screen is still there to be found.
      askedAnything = FindMessageBox() != nullptr;
    });
    DrainQuit();
    ASSERT_EQ(s.Failure(), "");
    EXPECT_FALSE(askedAnything);
    // Two things are checked for each later page: the saved handle no longer names a window, and
    // its entry in Pages is null, so nothing can go on using a dead handle.
    EXPECT_FALSE(IsWindow(control));
    EXPECT_FALSE(IsWindow(add));
    EXPECT_EQ(Pages.ProjectPage, nullptr);
    EXPECT_EQ(Pages.ControlPage, nullptr);
    EXPECT_EQ(Pages.AddPage, nullptr);
  }
}

TEST(ProjectPage, HelpAndAbout) {
  ResetRun();
  bool aboutOwned = false;
  Script s;
  s.When("the Project page", ProjectUp, [] { Click(Pages.ProjectPage, HelpButtonId); });
  // This step also shows that Help left the page open, since the About button is pressed on the
  // same page afterwards.
  s.Do("About", [] { Click(Pages.ProjectPage, AboutButtonId); });
  s.When(
      "the About box", [] { return Visible(FindWindowA(nullptr, "About Quillon")); },
      [&] {
        HWND about = FindWindowA(nullptr, "About Quillon");
        // Windows keeps an owned window above its owner and destroys it along with the owner, so
        // the About box must belong to the page and not stand alone.
        aboutOwned = GetWindow(about, GW_OWNER) == Pages.ProjectPage;
        Click(about, AboutOkId);
      });
  ExitFromProject(s);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(HelpKeysAsked, std::vector<std::string>{"Project"});
  EXPECT_TRUE(aboutOwned);
}

TEST(ProjectDirectory, FromCurrentDirectoryAndSubdirectory) {
  struct Case {
    const char* current;
    const char* subdirectory;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\", "METER", "C:\\METER"},           {"C:\\", "", "C:\\"},
      {"C:\\WORK", "METER", "C:\\WORK\\METER"}, {"C:\\WORK", "", "C:\\WORK"},
      {"D:\\A\\B", "x-1", "D:\\A\\B\\x-1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildProjectDirectory(c.current, c.subdirectory), c.expected) << c.current;
}

}  // namespace
