// The Control page: the record made on first opening, the first state of its lists, the
// window styles following the parent class, the record kept in step, the refusals of Next,
// Prev and Next again, and the quit question.
#include <gtest/gtest.h>

#include "model/catalogs.h"
#include "tests/windows/support/item_ids.h"
#include "tests/windows/support/pages.h"
#include "ui/add_page.h"
#include "ui/control_page.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/project_page.h"

namespace {

struct ListState {
  std::vector<std::string> texts;
  std::vector<std::string> selected;
};

ListState ReadList(HWND page, int id) { return {ListTexts(page, id), CheckedTexts(page, id)}; }

std::vector<std::string> Range(int first, int last) { return Catalog::Texts(first, last); }

void ChooseParentClass(HWND page, int index) {
  SendDlgItemMessageA(page, ControlId::ParentClass, CB_SETCURSEL, index, 0);
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(ControlId::ParentClass, CBN_SELCHANGE),
               LPARAM(GetDlgItem(page, ControlId::ParentClass)));
}

TEST(ControlPage, FirstState) {
  ResetRun();
  struct {
    bool centred = false, sunkenName = false;
    std::vector<std::string> parents;
    int parent = -1;
    ListState styles, flags, classes;
    bool v1 = true, v2 = true, v3 = false;
    std::string name = "?";
  } seen;
  Script s;
  ToControlPage(s);
  s.When("the Control page", ControlUp, [] {}).Pause(400).Do("look at it", [&] {
    HWND page = Pages.ControlPage;
    SaveScreenshot(page, "control-page");
    seen.centred = IsCentred(page);
    seen.parents = ComboTexts(page, ControlId::ParentClass);
    seen.parent = int(SendDlgItemMessageA(page, ControlId::ParentClass, CB_GETCURSEL, 0, 0));
    seen.styles = ReadList(page, ControlId::WindowStyles);
    seen.flags = ReadList(page, ControlId::ModelFlags);
    seen.classes = ReadList(page, ControlId::ClassStyles);
    seen.v1 = IsDlgButtonChecked(page, ControlId::Version1);
    seen.v2 = IsDlgButtonChecked(page, ControlPageItem::Version2);
    seen.v3 = IsDlgButtonChecked(page, ControlId::Version3);
    seen.name = GetItemText(page, ControlId::Name);
    seen.sunkenName =
        GetWindowLongPtrA(GetDlgItem(page, ControlId::Name), GWL_EXSTYLE) & WS_EX_CLIENTEDGE;
  });
  ExitFromControl(s);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_TRUE(seen.centred);
  EXPECT_TRUE(seen.sunkenName) << "the three-dimensional look";
  EXPECT_EQ(seen.parents, Range(426, 432));
  EXPECT_EQ(seen.parent, 0);
  EXPECT_EQ(seen.styles.texts, Range(623, 632));
  EXPECT_EQ(seen.styles.selected, std::vector<std::string>{"ws_Child"});
  EXPECT_EQ(seen.flags.texts, Range(600, 608));
  EXPECT_TRUE(seen.flags.selected.empty());
  EXPECT_EQ(seen.classes.texts, Range(610, 622));
  EXPECT_EQ(seen.classes.selected, (std::vector<std::string>{"cs_HRedraw", "cs_VRedraw"}));
  EXPECT_FALSE(seen.v1);
  EXPECT_FALSE(seen.v2);
  EXPECT_TRUE(seen.v3);
  EXPECT_EQ(seen.name, "");

  // The record, made once, with its built-in About property.
  const Description& d = TheDescription();
  ASSERT_EQ(d.Controls.size(), 1u);
  const ControlRecord& c = d.Controls.front();
  ASSERT_EQ(c.Properties.size(), 1u);
  EXPECT_EQ(c.Properties[0].Name, "About");
  EXPECT_EQ(c.Properties[0].DataType, PropertyDataType::Enum);
  EXPECT_EQ(c.VersionChoice, 2);
}

// None -> Edit -> None: the Edit styles with nothing checked, then the general styles with
// only ws_Child, whatever was checked before; the record follows each change.
TEST(ControlPage, WindowStylesFollowTheParentClass) {
  ResetRun();
  ListState edit, editChecked, none;
  std::vector<std::string> recordEdit, recordNone;
  Script s;
  ToControlPage(s);
  s.When("the Control page", ControlUp, [&] {
    HWND page = Pages.ControlPage;
    ToggleEntry(page, ControlId::WindowStyles, "ws_Border");
    ChooseParentClass(page, 3);
    edit = ReadList(page, ControlId::WindowStyles);
    ToggleEntry(page, ControlId::WindowStyles, "es_MultiLine");
    editChecked = ReadList(page, ControlId::WindowStyles);
    recordEdit = TheDescription().CurrentControl->WindowStyleList.SelectedTexts();
    ChooseParentClass(page, 0);
    none = ReadList(page, ControlId::WindowStyles);
    recordNone = TheDescription().CurrentControl->WindowStyleList.SelectedTexts();
  });
  ExitFromControl(s);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(edit.texts, Range(510, 520));
  EXPECT_TRUE(edit.selected.empty());
  EXPECT_EQ(editChecked.selected, std::vector<std::string>{"es_MultiLine"});
  EXPECT_EQ(recordEdit, std::vector<std::string>{"es_MultiLine"});
  EXPECT_EQ(none.texts, Range(623, 632));
  EXPECT_EQ(none.selected, std::vector<std::string>{"ws_Child"});
  EXPECT_EQ(recordNone, std::vector<std::string>{"ws_Child"});
}

// Every choice on the page is in the record as soon as it is made.
TEST(ControlPage, RecordKeptInStep) {
  ResetRun();
  Script s;
  ToControlPage(s);
  s.When("the Control page", ControlUp, [&] {
    HWND page = Pages.ControlPage;
    ToggleEntry(page, ControlId::ModelFlags, "MODEL_fFocusOk");
    ToggleEntry(page, ControlId::ClassStyles, "cs_HRedraw");
    ToggleEntry(page, ControlId::ClassStyles, "cs_DblClks");
    SendDlgItemMessageA(page, ControlId::Version1, BM_CLICK, 0, 0);
    ChooseParentClass(page, 1);
    ToggleEntry(page, ControlId::WindowStyles, "bs_PushButton");
  });
  ExitFromControl(s);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  const ControlRecord& c = TheDescription().Controls.front();
  EXPECT_EQ(c.ModelFlagList.SelectedTexts(), std::vector<std::string>{"MODEL_fFocusOk"});
  EXPECT_EQ(c.ClassStyleList.SelectedTexts(),
            (std::vector<std::string>{"cs_DblClks", "cs_VRedraw"}));
  EXPECT_EQ(c.VersionChoice, 0);
  EXPECT_EQ(c.ParentClass(), 1);
  EXPECT_EQ(c.WindowStyleList.SelectedTexts(), std::vector<std::string>{"bs_PushButton"});
}

// With no parent class, ws_Child is checked again on Next and on Prev.
TEST(ControlPage, ChildStyleForcedOnNextAndPrev) {
  for (int button : {NextButtonId, PrevButtonId}) {
    SCOPED_TRACE(button == NextButtonId ? "Next" : "Prev");
    ResetRun();
    ListState after;
    Script s;
    ToControlPage(s);
    s.When("the Control page", ControlUp, [&] {
      HWND page = Pages.ControlPage;
      Type(page, ControlId::Name, "Gauge");
      ToggleEntry(page, ControlId::WindowStyles, "ws_Child");
      ToggleEntry(page, ControlId::WindowStyles, "ws_Group");
      Click(page, button);
    });
    s.When(
        "the page left", [] { return AddUp() || ProjectUp(); },
        [&] {
          after = ReadList(Pages.ControlPage, ControlId::WindowStyles);
          Click(AddUp() ? Pages.AddPage : Pages.ProjectPage, AddUp() ? PrevButtonId : NextButtonId);
        });
    ExitFromControl(s);
    RunProjectPage(s);
    ASSERT_EQ(s.Failure(), "");
    EXPECT_EQ(after.selected, (std::vector<std::string>{"ws_Child", "ws_Group"}));
    EXPECT_EQ(TheDescription().Controls.front().WindowStyleList.SelectedTexts(),
              (std::vector<std::string>{"ws_Child", "ws_Group"}));
  }
}

// Next refuses an empty name (5001) and names that are no identifiers; the page stays.
TEST(ControlPage, NextRefusesAndStays) {
  struct Case {
    const char* name;
    int message;
    const char* identifier = "";  // what the name becomes in the generated source
  };
  const std::string tooLong(80, 'g');  // one past the longest name
  const Case cases[] = {{"", 5001},
                        {"1Gauge", 5030},
                        {"my gauge", 5030},
                        {tooLong.c_str(), 5030},
                        {"while", 5033},
                        {"Record", 5033},
                        // the Delphi library would declare PModel and PChar, which the
                        // units it uses declare
                        {"Model", 5123, "PModel"},
                        {"Char", 5123, "PChar"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name).substr(0, 12));
    ResetRun();
    std::string text;
    bool stayed = false;
    Script s;
    ToControlPage(s);
    s.When("the Control page", ControlUp, [&] {
      Type(Pages.ControlPage, ControlId::Name, c.name);
      Click(Pages.ControlPage, NextButtonId);
    });
    s.When(
        "the refusal", [] { return FindMessageBox() != nullptr; },
        [&] {
          text = MessageBoxText(FindMessageBox());
          Click(FindMessageBox(), MessageOkId);
        });
    s.When(
        "the box to close", [] { return !FindMessageBox(); },
        [&] { stayed = ControlUp() && !Pages.AddPage; });
    ExitFromControl(s);
    RunProjectPage(s);
    ASSERT_EQ(s.Failure(), "");
    std::string expected = LoadMessageText(c.message);
    size_t at = expected.find("%1");
    if (at != std::string::npos) expected.replace(at, 2, c.name);
    at = expected.find("%2");
    if (at != std::string::npos) expected.replace(at, 2, c.identifier);
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(stayed);
  }
}

// Prev with an empty name goes back without a word.
TEST(ControlPage, PrevWithEmptyNameGoesBack) {
  ResetRun();
  bool back = false;
  Script s;
  ToControlPage(s);
  s.When("the Control page", ControlUp, [] { Click(Pages.ControlPage, PrevButtonId); });
  s.When("the Project page again", ProjectUp, [&] {
    back = !FindMessageBox() && !Visible(Pages.ControlPage) && IsWindowEnabled(Pages.ProjectPage);
    Click(Pages.ProjectPage, ExitButtonId);
  });
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_TRUE(back);
}

// Prev, then Next on the Project page: the same page with every setting, no second record.
// The Project page shown meanwhile answers its keyboard (Enter presses Next).
TEST(ControlPage, PrevThenNextShowsTheSamePage) {
  ResetRun();
  HWND first = nullptr, second = nullptr;
  std::string name;
  ListState flags;
  int parent = -1;
  Script s;
  ToControlPage(s);
  s.When("the Control page", ControlUp, [&] {
    first = Pages.ControlPage;
    Type(first, ControlId::Name, "Gauge");
    ChooseParentClass(first, 6);
    ToggleEntry(first, ControlId::ModelFlags, "MODEL_fArrows");
    Click(first, PrevButtonId);
  });
  s.When("the Project page", ProjectUp, [] {
    Type(Pages.ProjectPage, ProjectId::FileName, "Gauge");
    SetFocus(GetDlgItem(Pages.ProjectPage, ProjectId::FileName));
    PressKey(VK_RETURN);
  });
  s.When("the Control page again", ControlUp, [&] {
    second = Pages.ControlPage;
    name = GetItemText(second, ControlId::Name);
    flags = ReadList(second, ControlId::ModelFlags);
    parent = int(SendDlgItemMessageA(second, ControlId::ParentClass, CB_GETCURSEL, 0, 0));
  });
  ExitFromControl(s);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(first, second);
  EXPECT_EQ(name, "Gauge");
  EXPECT_EQ(parent, 6);
  EXPECT_EQ(flags.selected, std::vector<std::string>{"MODEL_fArrows"});
  EXPECT_EQ(TheDescription().Controls.size(), 1u);
  EXPECT_EQ(TheDescription().Controls.front().Properties.size(), 1u);
  EXPECT_EQ(TheDescription().Settings.FileName, "Gauge");
}

// Exit, Escape and Close ask 6003; No (or Escape on the question) leaves the page as it was.
TEST(ControlPage, QuitQuestionNoLeavesThePage) {
  struct Case {
    const char* name;
    std::function<void(HWND)> ask;
    int answer;
  };
  const Case cases[] = {
      {"Exit-No", [](HWND p) { Click(p, ExitButtonId); }, IDNO},
      {"Escape-No",
       [](HWND p) {
         SetFocus(GetDlgItem(p, ControlId::Name));
         PressKey(VK_ESCAPE);
       },
       IDNO},
      {"Close-No", [](HWND p) { PostMessageA(p, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDNO},
      {"Close-Escape", [](HWND p) { PostMessageA(p, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRun();
    ListState before, after;
    std::string nameAfter;
    bool asked = false;
    Script s;
    ToControlPage(s);
    s.When("the Control page", ControlUp, [&] {
      HWND page = Pages.ControlPage;
      Type(page, ControlId::Name, "Gauge");
      ToggleEntry(page, ControlId::ClassStyles, "cs_SaveBits");
      before = ReadList(page, ControlId::ClassStyles);
      c.ask(page);
    });
    s.When(
        "6003", [] { return MessageShown(6003); },
        [&] {
          asked = true;
          if (c.answer == IDCANCEL)
            PressKey(VK_ESCAPE);
          else
            Click(FindMessageBox(), c.answer);
        });
    s.When("the Control page again", ControlUp, [&] {
      after = ReadList(Pages.ControlPage, ControlId::ClassStyles);
      nameAfter = GetItemText(Pages.ControlPage, ControlId::Name);
    });
    ExitFromControl(s);
    RunProjectPage(s);
    ASSERT_EQ(s.Failure(), "");
    EXPECT_TRUE(asked);
    EXPECT_EQ(after.selected, before.selected);
    EXPECT_EQ(nameAfter, "Gauge");
  }
}

// Next opens the Add page once; Prev there and Next here show the same one again.
TEST(ControlPage, NextOpensTheAddPageOnce) {
  ResetRun();
  HWND first = nullptr, second = nullptr;
  bool centred = false, ownedByControl = false;
  Script s;
  ToControlPage(s);
  s.When("the Control page", ControlUp, [] {
    Type(Pages.ControlPage, ControlId::Name, "Gauge");
    Click(Pages.ControlPage, NextButtonId);
  });
  s.When("the Add page", AddUp, [] {}).Pause(400).Do("look at it", [&] {
    first = Pages.AddPage;
    centred = IsCentred(first);
    ownedByControl = GetWindow(first, GW_OWNER) == Pages.ControlPage;
    SaveScreenshot(first, "add-page");
    Click(first, PrevButtonId);
  });
  s.When("the Control page again", ControlUp, [] { Click(Pages.ControlPage, NextButtonId); });
  s.When("the Add page again", AddUp, [&] {
    second = Pages.AddPage;
    Click(second, AddId::Exit);
  });
  Answer(s, 6003, IDYES);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(first, second);
  EXPECT_TRUE(centred);
  EXPECT_TRUE(ownedByControl);
  EXPECT_EQ(TheDescription().CurrentControl->Name, "Gauge");
}

TEST(ControlPage, HelpKey) {
  ResetRun();
  Script s;
  ToControlPage(s);
  s.When("the Control page", ControlUp, [] { Click(Pages.ControlPage, HelpButtonId); });
  ExitFromControl(s);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(HelpKeysAsked, std::vector<std::string>{"Control Options Dialog"});
}

}  // namespace
