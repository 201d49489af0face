// The pages' keyboard through a whole walk by keys: Enter goes forward, Prev comes back,
// and the page come back to still answers Tab, Enter and Escape. Enter runs Next while the
// page's key is being handled, so the next page's modal loop runs from inside that key;
// the walk checks that the outer pages' keys survive it.
#include <gtest/gtest.h>

#include "flow.h"
#include "ui/message_box.h"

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
    SetFocus(Item(*shown, 100));
    PressKey(VK_ESCAPE);
  });
  return Answer(s, 6003, 7);
}

TEST(PageKeys, EnterPrevThenTabEnterEscapeOnEveryPage) {
  ResetRun();
  HWND project = nullptr, control = nullptr, add = nullptr;
  int controlShown = 0, addShown = 0;
  Script s;
  s.When("the Project page", ProjectUp, [&] {
    project = Pages.ProjectPage;
    Type(project, 100, "Meter");
    SetFocus(Item(project, 100));
    PressKey(VK_RETURN);
  });
  s.When("Enter to open the Control page", ControlUp, [&] {
    control = Pages.ControlPage;
    ++controlShown;
    Click(control, 20);
  });
  s.When("Prev back to the Project page", ProjectUp, [] {});
  TabMovesOn(s, "Project", &project, 100);
  // Typed characters reach the field, one outside ASCII too.
  s.Do("typing on the Project page", [&] {
    HWND field = Item(project, 100);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 5, 5);
    PostMessageA(field, WM_CHAR, 'X', 1);
    PostMessageA(field, WM_CHAR, 0xE9, 1);
  });
  s.When(
      "the typing in the File Name field", [&] { return GetItemText(project, 100).size() == 7; },
      [&] {
        EXPECT_EQ(GetItemText(project, 100).substr(0, 6), "MeterX");
        Type(project, 100, "Meter");
      });
  s.Do("Enter on the Project page", [&] {
    SetFocus(Item(project, 100));
    PressKey(VK_RETURN);
  });
  s.When("Enter to show the Control page again", ControlUp, [&] {
    ++controlShown;
    Type(control, 100, "Gauge");
    SetFocus(Item(control, 100));
    PressKey(VK_RETURN);
  });
  s.When("Enter to open the Add page", AddUp, [&] {
    add = Pages.AddPage;
    ++addShown;
    Click(add, 20);
  });
  s.When("Prev back to the Control page", ControlUp, [] {});
  TabMovesOn(s, "Control", &control, 100);
  EscapeAsks(s, "Control", &control);
  s.When("the Control page after No", ControlUp, [&] {
    SetFocus(Item(control, 100));
    PressKey(VK_RETURN);
  });
  s.When("Enter to show the Add page again", AddUp, [&] { ++addShown; });
  s.Do("Escape on the Add page", [&] { PressKey(VK_ESCAPE); });
  Answer(s, 6003, 7);
  s.When(
      "the Add page after No", [&] { return AddUp() && !FindMessageBox(); },
      [&] { Click(add, 20); });
  s.When("the Control page, to go back", ControlUp, [&] { Click(control, 20); });
  s.When("the Project page, to leave by Escape", ProjectUp, [&] {
    SetFocus(Item(project, 100));
    PressKey(VK_ESCAPE);
  });
  s.RunProjectPage();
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
    Type(Pages.ProjectPage, 100, "Meter");
    enterOn(Pages.ProjectPage, 996);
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
      [&] { enterOn(Pages.ProjectPage, 100); });
  s.When("Enter in the field to open the Control page", ControlUp, [&] {
    Type(Pages.ControlPage, 100, "Gauge");
    enterOn(Pages.ControlPage, 20);
  });
  s.When("Enter on Prev back to the Project page", ProjectUp, [&] {
    EXPECT_EQ(Pages.AddPage, nullptr) << "Enter on Prev went forward";
    Click(Pages.ProjectPage, 997);
  });
  s.When("the Control page again", ControlUp, [&] { enterOn(Pages.ControlPage, 100); });
  s.When("Enter in the field to open the Add page", AddUp, [&] { enterOn(Pages.AddPage, 20); });
  s.When("Enter on Prev back to the Control page", ControlUp, [&] {
    EXPECT_FALSE(Visible(Pages.AddPage));
    Click(Pages.ControlPage, 994);
  });
  Answer(s, 6003, 6);
  s.RunProjectPage();
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(aboutShown, 1);
}

}  // namespace
