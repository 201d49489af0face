// The custom event dialog: NoUnload only for the Pascal family, the refusals of OK (empty,
// a name already in the event list, not an identifier, parameters that are not Basic
// declarations of the six types) and the new event appended checked.
#include <gtest/gtest.h>

#include "add_page_run.h"
#include "ui/add_page.h"
#include "ui/event_dialog.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/program.h"

namespace {

using Texts = std::vector<std::string>;
constexpr const char* Caption = "Add Custom Event";

class EventDialog : public ::testing::Test {
 protected:
  void Open(CompilerKind compiler) {
    NewRun(compiler);
    page = OpenAddPage();
    SelectTab(page, 1);
  }
  void TearDown() override {
    if (page) CloseAddPage(page);
  }
  ControlRecord& Record() { return *TheDescription().CurrentControl; }
  std::string RunCustom(Script& s) { return RunCommand(s, page, AddId::CustomEvent); }

  HWND page = nullptr;
};

void Ok(Script& s, const std::string& name, const std::string& parameters, bool noUnload = false) {
  OnDialog(s, Caption, [=](HWND d) {
    Type(d, EventId::Name, name.c_str());
    Type(d, EventId::Parameters, parameters.c_str());
    if (noUnload) ClickBox(d, EventId::NoUnload);
    Click(d, EventId::Ok);
  });
}

// Enter in a field presses OK.
TEST_F(EventDialog, EnterPressesOk) {
  Open(CompilerKind::VisualCpp1);
  Script s;
  OnDialog(s, Caption, [](HWND d) {
    Type(d, EventId::Name, "Moved");
    SetFocus(GetDlgItem(d, EventId::Name));
    PressKey(VK_RETURN);
  });
  ASSERT_EQ(RunCustom(s), "");
  ASSERT_EQ(Record().Events.size(), 1u);
  EXPECT_EQ(Record().Events[0].Name, "Moved");
}

TEST_F(EventDialog, WithACCompilerThereIsNoFlagAndTheEventIsAppendedChecked) {
  Open(CompilerKind::VisualCpp1);
  bool flagsShown = true, centred = false;
  Script s;
  OnDialog(s, Caption, [&](HWND d) {
    flagsShown = IsShown(d, EventId::NoUnload) || IsShown(d, EventId::FlagsGroup);
    centred = IsCentred(d);
    Click(d, HelpButtonId);
  });
  Ok(s, "Moved", "X As Integer, ByVal Y As long");
  ASSERT_EQ(RunCustom(s), "");
  EXPECT_FALSE(flagsShown);
  EXPECT_TRUE(centred);
  EXPECT_EQ(HelpKeysAsked, (Texts{"Add Custom Event Dialog"}));
  ASSERT_EQ(Record().Events.size(), 1u);
  EXPECT_EQ(Record().Events[0].Name, "Moved");
  EXPECT_EQ(Record().Events[0].Parameters, "X As Integer, ByVal Y As long");
  EXPECT_FALSE(Record().Events[0].NoUnload);
  EXPECT_EQ(Record().EventList.Texts().back(), "Moved");
  EXPECT_EQ(Record().EventList.SelectedTexts(), (Texts{"Moved"}));
  EXPECT_EQ(ListTexts(page, AddId::Events).back(), "Moved");
  EXPECT_EQ(CheckedTexts(page, AddId::Events), (Texts{"Moved"}));
}

TEST_F(EventDialog, PascalFamilyStoresNoUnloadAndEmptyParameters) {
  Open(CompilerKind::Pascal7);
  bool flagsShown = false;
  Script s;
  OnDialog(s, Caption, [&](HWND d) {
    flagsShown = IsShown(d, EventId::NoUnload) && IsShown(d, EventId::FlagsGroup);
  });
  Ok(s, "Done", "", true);
  ASSERT_EQ(RunCustom(s), "");
  EXPECT_TRUE(flagsShown);
  ASSERT_EQ(Record().Events.size(), 1u);
  EXPECT_TRUE(Record().Events[0].NoUnload);
  EXPECT_TRUE(Record().Events[0].Parameters.empty());
}

TEST_F(EventDialog, OkRefusesWhatCannotBeAnEvent) {
  Open(CompilerKind::Delphi);
  Script first;
  Ok(first, "Moved", "");
  ASSERT_EQ(RunCustom(first), "");

  struct Case {
    const char* name;
    const char* parameters;
    int message;
    const char* named;  // what the message must name, or nullptr
  } cases[] = {
      {"", "", 5003, nullptr},
      {"click", "", 5021, nullptr},  // a standard event in other letters
      {"MOVED", "", 5021, nullptr},  // a custom event made before
      {"9Lives", "", 5030, "9Lives"},
      {"record", "", 5033, "record"},
      {"Spun", "X As Foo", 5036, "X As Foo"},
      {"Spun", "X As Integer, Y", 5036, "Y"},
      {"Spun", "   ", 5036, nullptr},
  };
  for (const Case& c : cases) {
    std::string shown;
    bool stayed = false;
    Script s;
    Ok(s, c.name, c.parameters);
    s.When(
        "message " + std::to_string(c.message), [] { return FindMessageBox() != nullptr; },
        [&] {
          shown = MessageBoxText(FindMessageBox());
          Click(FindMessageBox(), MessageOkId);
        });
    OnDialog(s, Caption, [&](HWND d) {
      stayed = GetItemText(d, EventId::Name) == c.name &&
               GetItemText(d, EventId::Parameters) == c.parameters;
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(RunCustom(s), "") << c.name;
    std::string expected = LoadMessageText(c.message);
    if (c.named) {
      size_t at = expected.find("%1");
      expected.replace(at, 2, c.named);
    }
    if (c.message == 5036 && !c.named)
      EXPECT_EQ(shown.rfind(expected.substr(0, 20), 0), 0u);
    else
      EXPECT_EQ(shown, expected) << c.name;
    EXPECT_TRUE(stayed) << c.name;
  }
  EXPECT_EQ(Record().Events.size(), 1u);
  EXPECT_EQ(Record().EventList.Count(), 19);
}

TEST_F(EventDialog, CancelStoresNothing) {
  Open(CompilerKind::Delphi);
  Script s;
  OnDialog(s, Caption, [](HWND d) {
    Type(d, EventId::Name, "Spun");
    Click(d, IDCANCEL);
  });
  ASSERT_EQ(RunCustom(s), "");
  EXPECT_TRUE(Record().Events.empty());
  EXPECT_EQ(Record().EventList.Count(), 18);
}

}  // namespace
