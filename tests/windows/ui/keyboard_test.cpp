// The pages' keyboard through a whole walk by keys: Enter goes forward, Prev comes back,
// and the page come back to still answers Tab, Enter and Escape. Enter runs Next while the
// page's key is being handled, so the next page's modal loop runs from inside that key;
// the walk checks that the outer pages' keys survive it.
#include <gtest/gtest.h>

#include "tests/windows/support/pages.h"
#include "ui/add_page.h"
#include "ui/control_page.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/project_page.h"

namespace {

HWND Item(HWND page, int id) { return GetDlgItem(page, id); }

// Focus on a field of the page, then Tab: the focus must move on to another control of
// the same page.
Script& TabMovesOn(Script& s, const char* page, HWND* shown, int field) {
  s.Do(std::string("Tab on the ") + page + " page", [=] {
    SetFocus(Item(*shown, field));
    PressKey(VK_TAB);
  });
  return s.When(
      std::string("the focus to leave the field on the ") + page + " page",
      [=] {
        HWND focus = GetFocus();
        return focus && focus != Item(*shown, field) && IsChild(*shown, focus);
      },
      [] {});
}

// Escape on a page that asks before it quits: 6003, answered No.
Script& EscapeAsks(Script& s, const char* page, HWND* shown) {
  s.Do(std::string("Escape on the ") + page + " page", [=] {
    SetFocus(Item(*shown, ControlId::Name));
    PressKey(VK_ESCAPE);
  });
  return Answer(s, 6003, IDNO);
}

TEST(PageKeys, EnterPrevThenTabEnterEscapeOnEveryPage) {
  ResetRun();
  HWND project = nullptr, control = nullptr, add = nullptr;
  int controlShown = 0, addShown = 0;
  Script s;
  s.When("the Project page", ProjectUp, [&] {
    project = Pages.ProjectPage;
    Type(project, ProjectId::FileName, "Meter");
    SetFocus(Item(project, ProjectId::FileName));
    PressKey(VK_RETURN);
  });
  s.When("Enter to open the Control page", ControlUp, [&] {
    control = Pages.ControlPage;
    ++controlShown;
    Click(control, PrevButtonId);
  });
  s.When("Prev back to the Project page", ProjectUp, [] {});
  TabMovesOn(s, "Project", &project, ProjectId::FileName);
  // Typed characters reach the field, one outside ASCII too.
  s.Do("typing on the Project page", [&] {
    HWND field = Item(project, ProjectId::FileName);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 5, 5);
    PostMessageA(field, WM_CHAR, 'X', 1);
    PostMessageA(field, WM_CHAR, 0xE9, 1);
  });
  s.When(
      "the typing in the File Name field",
      [&] { return GetItemText(project, ProjectId::FileName).size() == 7; },
      [&] {
        EXPECT_EQ(GetItemText(project, ProjectId::FileName).substr(0, 6), "MeterX");
        Type(project, ProjectId::FileName, "Meter");
      });
  s.Do("Enter on the Project page", [&] {
    SetFocus(Item(project, ProjectId::FileName));
    PressKey(VK_RETURN);
  });
  s.When("Enter to show the Control page again", ControlUp, [&] {
    ++controlShown;
    Type(control, ControlId::Name, "Gauge");
    SetFocus(Item(control, ControlId::Name));
    PressKey(VK_RETURN);
  });
  s.When("Enter to open the Add page", AddUp, [&] {
    add = Pages.AddPage;
    ++addShown;
    Click(add, PrevButtonId);
  });
  s.When("Prev back to the Control page", ControlUp, [] {});
  TabMovesOn(s, "Control", &control, ControlId::Name);
  EscapeAsks(s, "Control", &control);
  s.When("the Control page after No", ControlUp, [&] {
    SetFocus(Item(control, ControlId::Name));
    PressKey(VK_RETURN);
  });
  s.When("Enter to show the Add page again", AddUp, [&] { ++addShown; });
  s.Do("Escape on the Add page", [&] { PressKey(VK_ESCAPE); });
  Answer(s, 6003, IDNO);
  s.When(
      "the Add page after No", [&] { return AddUp() && !FindMessageBox(); },
      [&] { Click(add, PrevButtonId); });
  s.When("the Control page, to go back", ControlUp, [&] { Click(control, PrevButtonId); });
  s.When("the Project page, to leave by Escape", ProjectUp, [&] {
    SetFocus(Item(project, ProjectId::FileName));
    PressKey(VK_ESCAPE);
  });
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(controlShown, 2);
  EXPECT_EQ(addShown, 2);
  // Escape ended the run with every page.
  EXPECT_FALSE(IsWindow(project));
  EXPECT_FALSE(IsWindow(control));
  EXPECT_FALSE(IsWindow(add));
}

// Enter on a focused button of a page presses that button, not the page's Next: About on
// the Project page, Prev on the Control and Add pages.
TEST(PageKeys, EnterPressesTheFocusedButton) {
  ResetRun();
  int aboutShown = 0;
  auto about = [] { return FindWindowA(nullptr, "About Quillon"); };
  auto enterOn = [](HWND page, int id) {
    SetFocus(Item(page, id));
    PressKey(VK_RETURN);
  };
  Script s;
  s.When("the Project page", ProjectUp, [&] {
    Type(Pages.ProjectPage, ProjectId::FileName, "Meter");
    enterOn(Pages.ProjectPage, AboutButtonId);
  });
  s.When(
      "Enter on About to open the About box", [&] { return Visible(about()); },
      [&] {
        ++aboutShown;
        EXPECT_FALSE(Visible(Pages.ControlPage));
        PressKey(VK_RETURN);  // OK has the focus
      });
  s.When(
      "the About box closed", [&] { return !about() && ProjectUp(); },
      [&] { enterOn(Pages.ProjectPage, ProjectId::FileName); });
  s.When("Enter in the field to open the Control page", ControlUp, [&] {
    Type(Pages.ControlPage, ControlId::Name, "Gauge");
    enterOn(Pages.ControlPage, PrevButtonId);
  });
  s.When("Enter on Prev back to the Project page", ProjectUp, [&] {
    EXPECT_EQ(Pages.AddPage, nullptr) << "Enter on Prev went forward";
    Click(Pages.ProjectPage, NextButtonId);
  });
  s.When("the Control page again", ControlUp, [&] { enterOn(Pages.ControlPage, ControlId::Name); });
  s.When("Enter in the field to open the Add page", AddUp,
         [&] { enterOn(Pages.AddPage, PrevButtonId); });
  s.When("Enter on Prev back to the Control page", ControlUp, [&] {
    EXPECT_FALSE(Visible(Pages.AddPage));
    Click(Pages.ControlPage, ExitButtonId);
  });
  Answer(s, 6003, IDYES);
  RunProjectPage(s);
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(aboutShown, 1);
}

}  // namespace
