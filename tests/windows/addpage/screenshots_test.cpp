// Pictures of the Add page (each tab) and of every dialog it opens, for a person to look
// at: written only when QUILLON_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include "add_page_run.h"
#include "ui/add_page.h"
#include "ui/enum_dialog.h"
#include "ui/event_dialog.h"
#include "ui/message_box.h"
#include "ui/program.h"
#include "ui/property_dialog.h"

namespace {

TEST(Screenshots, AddPageAndItsDialogs) {
  const char* dir = std::getenv("QUILLON_SCREENSHOT_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "QUILLON_SCREENSHOT_DIR is not set";
  NewRun(CompilerKind::Delphi);
  HWND page = OpenAddPage();
  DoubleClick(page, AddId::AvailableProperties, "CAPTION");
  SelectTab(page, 1);
  ToggleEntry(page, AddId::Events, "CLICK");
  ToggleEntry(page, AddId::Events, "KEYDOWN");
  SelectTab(page, 3);
  DoubleClick(page, AddId::AvailableMessages, "VBM_PAINT");
  const char* tabs[] = {"add-properties", "add-events", "add-methods", "add-messages"};
  for (int tab = 0; tab < 4; ++tab) {
    SelectTab(page, tab);
    PumpFor(100);
    SaveScreenshot(page, tabs[tab]);
  }
  SelectTab(page, 0);

  auto shoot = [](const char* name) {
    return [name](HWND d) {
      Pump();
      SaveScreenshot(d, name);
    };
  };
  Script s;
  OnDialog(s, "Add Custom Property", [](HWND d) {
    ClickRadio(d, PropertyId::FirstDataType, PropertyId::LastDataType, PropertyId::EnumDataType);
    Type(d, PropertyId::Name, "Speed");
  });
  AddEnumItem(s, "Slow");
  AddEnumItem(s, "Fast");
  OnDialog(s, "Add Custom Property", [](HWND d) { Click(d, PropertyId::AddItem); });
  OnDialog(s, "Add item to Enum list", [](HWND d) {
    Type(d, EnumItemId::Text, "Very fast");
    Pump();
    SaveScreenshot(d, "enum");
    Click(d, IDCANCEL);
  });
  OnDialog(s, "Add Custom Property", [](HWND d) {
    SendDlgItemMessageA(d, PropertyId::EnumList, LB_SETCURSEL, 1, 0);
    Pump();
    SaveScreenshot(d, "prop");
    Click(d, PropertyId::Ok);
  });
  ASSERT_EQ(RunCommand(s, page, AddId::CustomProperty), "");

  Script e;
  OnDialog(e, "Add Custom Event", [](HWND d) {
    Type(d, EventId::Name, "Moved");
    Type(d, EventId::Parameters, "X As Integer, Y As Single");
    Pump();
    SaveScreenshot(d, "event");
    Click(d, IDCANCEL);
  });
  ASSERT_EQ(RunCommand(e, page, AddId::CustomEvent), "");

  Script p;
  OnDialog(p, "Control Preferences", [shoot](HWND d) {
    shoot("pref")(d);
    Click(d, IDCANCEL);
  });
  ASSERT_EQ(RunCommand(p, page, AddId::Preferences), "");

  Script v;
  OnDialog(v, "View Source Code", [shoot](HWND d) {
    shoot("source")(d);
    Click(d, IDCANCEL);
  });
  ASSERT_EQ(RunCommand(v, page, AddId::Source), "");

  // The refusal of an enumerated entry that would pass the list's 255 characters.
  Script r;
  OnDialog(r, "Add Custom Property", [](HWND d) {
    ClickRadio(d, PropertyId::FirstDataType, PropertyId::LastDataType, PropertyId::EnumDataType);
    for (int i = 0; i < 7; ++i)
      SendDlgItemMessageA(d, PropertyId::EnumList, LB_ADDSTRING, 0,
                          LPARAM(EnumItemEntry(i, std::string(27, 'x')).c_str()));
    Click(d, PropertyId::AddItem);
  });
  OnDialog(r, "Add item to Enum list", [](HWND d) {
    Type(d, EnumItemId::Text, std::string(26, 'y').c_str());
    Click(d, EnumItemId::Ok);
  });
  r.When(
      "the refusal", [] { return FindMessageBox() != nullptr; },
      [] {
        Pump();
        SaveScreenshot(FindMessageBox(), "enum-refused");
        Click(FindMessageBox(), MessageOkId);
      });
  OnDialog(r, "Add item to Enum list", [](HWND d) { Click(d, IDCANCEL); });
  OnDialog(r, "Add Custom Property", [](HWND d) { Click(d, IDCANCEL); });
  ASSERT_EQ(RunCommand(r, page, AddId::CustomProperty), "");
  CloseAddPage(page);
}

}  // namespace
