// The custom property dialog and the enum item dialog, opened from the Add page: the
// defaults, the enum controls following the Enum radio, renumbering, change mode, the stored
// enumerated text by compiler, OK's refusals, edit mode's rename rules and the limits of an
// enumerated list.
#include <gtest/gtest.h>

#include "add_page_run.h"
#include "generation/generators.h"
#include "texts/template_bank.h"
#include "tests/windows/support/item_ids.h"
#include "ui/add_page.h"
#include "ui/enum_dialog.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/program.h"
#include "ui/property_dialog.h"

namespace {

using Texts = std::vector<std::string>;
constexpr const char* AddCaption = "Add Custom Property";
constexpr const char* EditCaption = "Edit Custom Property";

class PropertyDialog : public ::testing::Test {
 protected:
  void Open(CompilerKind compiler = CompilerKind::Delphi) {
    NewRun(compiler);
    page = OpenAddPage();
  }
  void SetUp() override { Open(); }
  void TearDown() override { CloseAddPage(page); }
  ControlRecord& Record() { return *TheDescription().CurrentControl; }

  // Custom, then the steps the test adds, run to the end.
  std::string RunCustom(Script& s) { return RunCommand(s, page, AddId::CustomProperty); }
  std::string RunEdit(Script& s, const char* name) {
    EXPECT_TRUE(ChooseEntry(page, AddId::SelectedProperties, name)) << name;
    return RunCommand(s, page, AddId::EditProperty);
  }

  HWND page = nullptr;
};

void Ok(Script& s, const char* caption, const char* name) {
  std::string n = name;
  OnDialog(s, caption, [n](HWND d) {
    Type(d, PropertyId::Name, n.c_str());
    Click(d, PropertyId::Ok);
  });
}

void ChooseEnum(Script& s, const char* caption = AddCaption) {
  OnDialog(s, caption, [](HWND d) {
    ClickRadio(d, PropertyId::FirstDataType, PropertyId::LastDataType, PropertyId::EnumDataType);
  });
}

TEST_F(PropertyDialog, StartsAsABooleanWithItsFourFlagsAndTheEnumListOff) {
  struct {
    bool pointedTo = false, boolean = false, enumOff = false, enumOn = false, centred = false;
    Texts checked;
  } seen;
  Script s;
  OnDialog(s, AddCaption, [&](HWND d) {
    seen.pointedTo = Pages.PropertyDialog == d;
    seen.centred = IsCentred(d);
    seen.boolean = IsDlgButtonChecked(d, DataTypeRadio(PropertyDataType::Boolean)) == BST_CHECKED;
    for (int id = PropertyId::FirstDataType + 1; id <= PropertyId::LastDataType; ++id)
      if (IsDlgButtonChecked(d, id)) seen.boolean = false;
    for (int id = PropertyId::FirstFlag; id <= PropertyId::LastFlag; ++id)
      if (IsDlgButtonChecked(d, id)) seen.checked.push_back(WindowText(GetDlgItem(d, id)));
    using namespace PropertyId;
    seen.enumOff = !IsEnabled(d, EnumList) && !IsEnabled(d, EnumGroup) && !IsShown(d, AddItem) &&
                   !IsShown(d, DeleteItem) && !IsShown(d, ChangeItem);
    ClickRadio(d, FirstDataType, LastDataType, EnumDataType);
    seen.enumOn = IsEnabled(d, EnumList) && IsEnabled(d, EnumGroup) && IsShown(d, AddItem) &&
                  IsShown(d, DeleteItem) && IsShown(d, ChangeItem);
    Click(d, HelpButtonId);
  });
  OnDialog(s, AddCaption, [](HWND d) {
    ClickRadio(d, PropertyId::FirstDataType, PropertyId::LastDataType,
               DataTypeRadio(PropertyDataType::Picture));  // the list goes off again
    Click(d, IDCANCEL);
  });
  ASSERT_EQ(RunCustom(s), "");
  EXPECT_TRUE(seen.pointedTo);
  EXPECT_TRUE(seen.centred);
  EXPECT_TRUE(seen.boolean);
  EXPECT_EQ(seen.checked, (Texts{"GetData", "SaveData", "SetData", "SetMsg"}));
  EXPECT_TRUE(seen.enumOff);
  EXPECT_TRUE(seen.enumOn);
  EXPECT_EQ(HelpKeysAsked, (Texts{"Add Custom Property Dialog"}));
  // Cancel stores nothing.
  EXPECT_EQ(Record().Properties.size(), 1u);
  EXPECT_EQ(Record().SelectedPropertyList.Count(), 6);
  EXPECT_EQ(Pages.PropertyDialog, nullptr);
}

TEST_F(PropertyDialog, OkStoresNameTypeFlagsAndAppendsTheEntry) {
  Script s;
  OnDialog(s, AddCaption, [](HWND d) {
    ClickRadio(d, PropertyId::FirstDataType, PropertyId::LastDataType,
               DataTypeRadio(PropertyDataType::YPos));
    ClickBox(d, FlagBox(PF_fDefVal));  // on
    ClickBox(d, FlagBox(PF_fSetMsg));  // off
    Type(d, PropertyId::Name, "Needle_2");
    Click(d, PropertyId::Ok);
  });
  ASSERT_EQ(RunCustom(s), "");
  ASSERT_EQ(Record().Properties.size(), 2u);
  const CustomProperty& p = Record().Properties[1];
  EXPECT_EQ(p.Name, "Needle_2");
  EXPECT_EQ(p.DataType, PropertyDataType::YPos);
  bool expected[kPropertyFlagCount] = {};
  for (int f : {PF_fDefVal, PF_fGetData, PF_fSaveData, PF_fSetData}) expected[f] = true;
  for (int i = 0; i < kPropertyFlagCount; ++i) EXPECT_EQ(p.Flags[i], expected[i]) << i;
  EXPECT_TRUE(p.EnumItems.empty());
  EXPECT_EQ(Record().SelectedPropertyList.Texts().back(), "Needle_2");
  EXPECT_EQ(ListTexts(page, AddId::SelectedProperties).back(), "Needle_2");
}

TEST_F(PropertyDialog, OkRefusesNamesThatCannotBeTaken) {
  struct Case {
    const char* name;
    int message;
  } cases[] = {
      {"", 5002},          {"left", 5022},  {"Width", 5022}, {"about", 5022},
      {"CtlName", 5022},   {"hWnd", 5022},  {"INDEX", 5022}, {"2fast", 5030},
      {"has space", 5030}, {"begin", 5033}, {"while", 5033},
  };
  for (const Case& c : cases) {
    std::vector<int> seen;
    bool stayed = false;
    Script s;
    Ok(s, AddCaption, c.name);
    Answer(s, c.message, MessageOkId, &seen, c.name);
    OnDialog(s, AddCaption, [&](HWND d) {
      stayed = GetItemText(d, PropertyId::Name) == c.name;
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(RunCustom(s), "") << c.name;
    EXPECT_EQ(seen, std::vector<int>{c.message}) << c.name;
    EXPECT_TRUE(stayed) << c.name;
  }
  EXPECT_EQ(Record().Properties.size(), 1u);
  EXPECT_EQ(Record().SelectedPropertyList.Count(), 6);

  // A name of 79 characters is taken, one of 80 is refused, not cut.
  std::string longest(79, 'x');
  Script s;
  Ok(s, AddCaption, (longest + "y").c_str());
  Answer(s, 5030, MessageOkId, nullptr, longest + "y");
  Ok(s, AddCaption, longest.c_str());
  ASSERT_EQ(RunCustom(s), "");
  EXPECT_EQ(Record().Properties.back().Name, longest);
}

// A name the generated source of the chosen compiler cannot take is refused on OK, by what it
// becomes there; the same name is taken for a compiler whose source it does not break.
TEST_F(PropertyDialog, OkRefusesNamesTheCompilerCannotTake) {
  struct Case {
    CompilerKind compiler;
    const char* name;
    int message;  // 0: taken
  } cases[] = {
      {CompilerKind::VisualCpp1, "TRUE", 5122},  // a macro the preprocessor puts for the field
      {CompilerKind::Delphi, "TRUE", 0},
      {CompilerKind::VisualCpp1, "fortran", 5120},  // a keyword of Visual C++ only
      {CompilerKind::BorlandCpp4, "fortran", 0},
      {CompilerKind::Pascal7, "operator", 5120},
      {CompilerKind::VisualCpp1, "Rectangle", 0},  // a field like any other
  };
  for (const Case& c : cases) {
    TearDown();
    Open(c.compiler);
    std::string text;
    Script s;
    Ok(s, AddCaption, c.name);
    if (c.message) {
      s.When(
          "the refusal", [] { return FindMessageBox() != nullptr; },
          [&] {
            text = MessageBoxText(FindMessageBox());
            Click(FindMessageBox(), MessageOkId);
          });
      OnDialog(s, AddCaption, [&](HWND d) { Click(d, IDCANCEL); });
    }
    EXPECT_EQ(RunCustom(s), "") << c.name;
    // The field, the keyword: the identifier is the name itself.
    if (c.message) EXPECT_EQ(text, FillMessageText(LoadMessageText(c.message), c.name, c.name));
    EXPECT_EQ(Record().Properties.size(), c.message ? 1u : 2u) << c.name;
  }
}

TEST_F(PropertyDialog, TwelveEntriesRenumberedAfterADeleteAndChangedAtIndexTen) {
  const Texts values = {"Red",   "Green", "Blue", "Cyan", "Magenta", "Yellow",
                        "Black", "White", "Grey", "Navy", "Olive",   "Teal"};
  Texts afterDelete, changeShown;
  std::string changeCaption, changeIndex;
  Script s;
  ChooseEnum(s);
  for (const std::string& v : values) AddEnumItem(s, v);
  OnDialog(s, AddCaption, [](HWND d) {
    SendDlgItemMessageA(d, PropertyId::EnumList, LB_SETCURSEL, 3, 0);
    Click(d, PropertyId::DeleteItem);
  });
  OnDialog(s, AddCaption, [&](HWND d) {
    afterDelete = EnumListEntries(d);
    SendDlgItemMessageA(d, PropertyId::EnumList, LB_SETCURSEL, 10, 0);
    Click(d, PropertyId::ChangeItem);
  });
  OnDialog(s, "Change item in Enum list", [&](HWND d) {
    changeCaption = WindowText(d);
    changeIndex = GetItemText(d, EnumItemId::Index);
    changeShown.push_back(GetItemText(d, EnumItemId::Text));
    Type(d, EnumItemId::Text, "Aqua");
    Click(d, EnumItemId::Ok);
  });
  // One more item takes the next index at the end.
  AddEnumItem(s, "Lime");
  Ok(s, AddCaption, "Colour");
  ASSERT_EQ(RunCustom(s), "");

  Texts expected;
  for (int i = 0, v = 0; v < int(values.size()); ++v) {
    if (v == 3) continue;
    expected.push_back(std::to_string(i++) + " - " + values[v]);
  }
  EXPECT_EQ(afterDelete, expected);
  EXPECT_EQ(afterDelete[9], "9 - Olive");  // index 10 became 9, with no extra space
  EXPECT_EQ(changeIndex, "10");
  EXPECT_EQ(changeShown, (Texts{"Teal"}));

  expected[10] = "10 - Aqua";
  expected.push_back("11 - Lime");
  const CustomProperty& p = Record().Properties.back();
  EXPECT_EQ(p.DataType, PropertyDataType::Enum);
  EXPECT_EQ(p.EnumItems, expected);
  // The unit (Delphi) writes the list in that order, as one Pascal text (folded after a +
  // where it passes 127 characters: joined again here).
  std::string text = "'";
  for (size_t i = 0; i < expected.size(); ++i) text += (i ? "'+#0+'" : "") + expected[i];
  std::string unit = BuildPascalText(TheDescription().Settings, Record());
  for (size_t at; (at = unit.find("+\r\n        ")) != std::string::npos;) unit.erase(at + 1, 10);
  EXPECT_NE(unit.find(text + "'+#0+#0)"), std::string::npos);
}

TEST_F(PropertyDialog, ChangeAndDelWithNoEntryChosenAreRefused) {
  std::vector<int> seen;
  Script s;
  ChooseEnum(s);
  OnDialog(s, AddCaption, [](HWND d) { Click(d, PropertyId::ChangeItem); });
  Answer(s, 5026, MessageOkId, &seen);
  OnDialog(s, AddCaption, [](HWND d) { Click(d, PropertyId::DeleteItem); });
  Answer(s, 5027, MessageOkId, &seen);
  OnDialog(s, AddCaption, [](HWND d) { Click(d, IDCANCEL); });
  ASSERT_EQ(RunCustom(s), "");
  EXPECT_EQ(seen, (std::vector<int>{5026, 5027}));
}

// The list a property saved under a compiler comes out in that compiler's form: C strings
// each ended by \0, or Pascal texts joined by +#0+ and closed by #0.
TEST(PropertyDialogTerminator, FollowsTheCompilerAtOk) {
  struct Case {
    CompilerKind compiler;
    const char* file;  // the project file that holds the list
    const char* text;
  } cases[] = {
      {CompilerKind::VisualCpp1, "h", "\"0 - Red\\0\" \"1 - Green\\0\",1"},
      {CompilerKind::BorlandCpp4, "h", "\"0 - Red\\0\" \"1 - Green\\0\",1"},
      {CompilerKind::Delphi, "dpr", "'0 - Red'+#0+'1 - Green'+#0+#0)"},
      {CompilerKind::Pascal7, "pas", "'0 - Red'+#0+'1 - Green'+#0+#0)"},
  };
  for (const Case& c : cases) {
    NewRun(c.compiler);
    HWND page = OpenAddPage();
    Script s;
    ChooseEnum(s);
    AddEnumItem(s, "Red");
    AddEnumItem(s, "Green");
    Ok(s, AddCaption, "Colour");
    EXPECT_EQ(RunCommand(s, page, AddId::CustomProperty), "");
    const Description& d = TheDescription();
    const CustomProperty& p = d.CurrentControl->Properties.back();
    std::string generated = BuildSourceFile(d.Settings, *d.CurrentControl, c.file).value_or("");
    EXPECT_NE(generated.find(c.text), std::string::npos) << int(c.compiler);
    EXPECT_EQ(p.EnumItems, (Texts{"0 - Red", "1 - Green"}));
    CloseAddPage(page);
  }
}

// The enum item dialog opens with the focus in the text field, in both modes, so what the
// user types first goes there; Enter is OK. In change mode the typing replaces the text.
TEST_F(PropertyDialog, EnumItemDialogTakesTypingInItsTextField) {
  bool addFocus = false, changeFocus = false;
  Script s;
  ChooseEnum(s);
  auto typeAndEnter = [](const char* text) {
    for (const char* c = text; *c; ++c) PostMessageA(GetFocus(), WM_CHAR, WPARAM(*c), 1);
    PressKey(VK_RETURN);
  };
  OnDialog(s, AddCaption, [](HWND d) { Click(d, PropertyId::AddItem); });
  OnDialog(s, "Add item to Enum list", [&](HWND d) {
    addFocus = GetFocus() == GetDlgItem(d, EnumItemId::Text);
    typeAndEnter("Red");
  });
  OnDialog(s, AddCaption, [](HWND d) {
    SendDlgItemMessageA(d, PropertyId::EnumList, LB_SETCURSEL, 0, 0);
    Click(d, PropertyId::ChangeItem);
  });
  OnDialog(s, "Change item in Enum list", [&](HWND d) {
    changeFocus = GetFocus() == GetDlgItem(d, EnumItemId::Text);
    typeAndEnter("Rose");
  });
  Ok(s, AddCaption, "Tint");
  ASSERT_EQ(RunCustom(s), "");
  EXPECT_TRUE(addFocus);
  EXPECT_TRUE(changeFocus);
  EXPECT_EQ(Record().Properties.back().EnumItems, (Texts{"0 - Rose"}));
}

// Enter in the name field presses OK.
TEST_F(PropertyDialog, EnterPressesOk) {
  size_t before = Record().Properties.size();
  Script s;
  OnDialog(s, AddCaption, [](HWND d) {
    Type(d, PropertyId::Name, "Speed");
    SetFocus(GetDlgItem(d, PropertyId::Name));
    PressKey(VK_RETURN);
  });
  ASSERT_EQ(RunCustom(s), "");
  ASSERT_EQ(Record().Properties.size(), before + 1);
  EXPECT_EQ(Record().Properties.back().Name, "Speed");
}

TEST_F(PropertyDialog, EnumItemDialogShowsTheNextIndexAndLimitsTheText) {
  struct {
    std::string caption, index;
    LRESULT limit = 0;
    bool readOnly = false;
  } first, eleventh;
  Script s;
  ChooseEnum(s);
  auto look = [](HWND d, auto& seen) {
    seen.caption = WindowText(d);
    seen.index = GetItemText(d, EnumItemId::Index);
    seen.limit = SendDlgItemMessageA(d, EnumItemId::Text, EM_GETLIMITTEXT, 0, 0);
    seen.readOnly = GetWindowLongA(GetDlgItem(d, EnumItemId::Index), GWL_STYLE) & ES_READONLY;
  };
  OnDialog(s, AddCaption, [](HWND d) { Click(d, PropertyId::AddItem); });
  OnDialog(s, "Add item to Enum list", [&](HWND d) {
    look(d, first);
    Click(d, IDCANCEL);  // nothing added
  });
  for (int i = 0; i < 10; ++i) AddEnumItem(s, "v");
  OnDialog(s, AddCaption, [](HWND d) { Click(d, PropertyId::AddItem); });
  OnDialog(s, "Add item to Enum list", [&](HWND d) {
    look(d, eleventh);
    Click(d, HelpButtonId);
    // The longest text the field lets through makes an entry of exactly 31 characters.
    Type(d, EnumItemId::Text, std::string(26, 'z').c_str());
    Click(d, EnumItemId::Ok);
  });
  // An empty text is an entry too.
  AddEnumItem(s, "");
  Ok(s, AddCaption, "Many");
  ASSERT_EQ(RunCustom(s), "");
  EXPECT_EQ(first.caption, "Add item to Enum list");
  EXPECT_EQ(first.index, "0");
  EXPECT_EQ(first.limit, 27);
  EXPECT_TRUE(first.readOnly);
  EXPECT_EQ(eleventh.index, "10");
  EXPECT_EQ(eleventh.limit, 26);
  EXPECT_EQ(HelpKeysAsked, (Texts{"Change"}));
  const CustomProperty& p = Record().Properties.back();
  ASSERT_EQ(p.EnumItems.size(), 12u);
  EXPECT_EQ(p.EnumItems[10], "10 - " + std::string(26, 'z'));
  EXPECT_EQ(p.EnumItems[10].size(), 31u);
  EXPECT_EQ(p.EnumItems[11], "11 - ");
}

// The enum item dialog on its own, owned by a window that has no enum list: it shows the
// item it is given and hands the typed text back to its caller on OK only.
TEST(EnumItemDialog, HandsTheTypedTextBackOnOkOnly) {
  ResetRun();
  HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  std::string shownIndex, shownValue;
  EnumItem changed{EnumItemMode::Change, 3, "Red", {}};
  EnumItem added{EnumItemMode::Add, 0, "", {}};
  bool changedOk = false, addedOk = true;
  Script s;
  OnDialog(s, "Change item in Enum list", [&](HWND d) {
    shownIndex = GetItemText(d, EnumItemId::Index);
    shownValue = GetItemText(d, EnumItemId::Text);
    Type(d, EnumItemId::Text, "Blue");
    Click(d, EnumItemId::Ok);
  });
  s.Run([&] { changedOk = RunEnumItemDialog(owner, changed); });
  Script cancel;
  OnDialog(cancel, "Add item to Enum list", [](HWND d) {
    Type(d, EnumItemId::Text, "Green");
    Click(d, IDCANCEL);
  });
  cancel.Run([&] { addedOk = RunEnumItemDialog(owner, added); });
  DestroyWindow(owner);
  ASSERT_EQ(s.Failure(), "");
  ASSERT_EQ(cancel.Failure(), "");
  EXPECT_EQ(shownIndex, "3");
  EXPECT_EQ(shownValue, "Red");
  EXPECT_TRUE(changedOk);
  EXPECT_EQ(changed.value, "Blue");
  EXPECT_FALSE(addedOk);
  EXPECT_EQ(added.value, "");
}

TEST_F(PropertyDialog, AThirtyThirdItemIsRefused) {
  std::vector<int> seen;
  bool enumOpened = false;
  Script s;
  ChooseEnum(s);
  OnDialog(s, AddCaption, [](HWND d) {
    for (int i = 0; i < 32; ++i)
      SendDlgItemMessageA(d, PropertyId::EnumList, LB_ADDSTRING, 0,
                          LPARAM(EnumItemEntry(i, "v").c_str()));
    Click(d, PropertyId::AddItem);
  });
  Answer(s, 5034, MessageOkId, &seen);
  OnDialog(s, AddCaption, [&](HWND d) {
    enumOpened = FindDialog("Add item to Enum list") != nullptr;
    Type(d, PropertyId::Name, "Full");
    Click(d, PropertyId::Ok);
  });
  ASSERT_EQ(RunCustom(s), "");
  EXPECT_EQ(seen, std::vector<int>{5034});
  EXPECT_FALSE(enumOpened);
  EXPECT_EQ(Record().Properties.back().EnumItems.size(), 32u);
}

// Seven entries of 31 characters take 225 of the list's 255 (each with its zero byte, and
// the closing zero). An eighth entry of 30 characters would pass the limit: the enum item
// dialog names it and stays open; 29 characters fill the list exactly, and then even an
// empty ninth entry does not fit, so Add is refused before the item dialog opens.
TEST_F(PropertyDialog, AnEntryThatWouldPass255CharactersIsRefusedAndTheDialogStays) {
  const std::string tooLong = "7 - " + std::string(26, 'y');
  std::vector<int> seen;
  bool stayed = false, secondOpened = false;
  Script s;
  ChooseEnum(s);
  OnDialog(s, AddCaption, [](HWND d) {
    for (int i = 0; i < 7; ++i)
      SendDlgItemMessageA(d, PropertyId::EnumList, LB_ADDSTRING, 0,
                          LPARAM(EnumItemEntry(i, std::string(27, 'x')).c_str()));
    Click(d, PropertyId::AddItem);
  });
  OnDialog(s, "Add item to Enum list", [](HWND d) {
    Type(d, EnumItemId::Text, std::string(26, 'y').c_str());
    Click(d, EnumItemId::Ok);
  });
  Answer(s, 5050, MessageOkId, &seen, tooLong);
  OnDialog(s, "Add item to Enum list", [&](HWND d) {
    stayed = GetItemText(d, EnumItemId::Text) == std::string(26, 'y');
    Type(d, EnumItemId::Text, std::string(25, 'y').c_str());
    Click(d, EnumItemId::Ok);
  });
  OnDialog(s, AddCaption, [](HWND d) { Click(d, PropertyId::AddItem); });
  // The refused entry ends in a blank, so the box shows it in quotes.
  Answer(s, 5050, MessageOkId, &seen, "\"8 - \"");
  OnDialog(s, AddCaption, [&](HWND d) {
    secondOpened = FindDialog("Add item to Enum list") != nullptr;
    Type(d, PropertyId::Name, "Full");
    Click(d, PropertyId::Ok);
  });
  ASSERT_EQ(RunCustom(s), "");
  EXPECT_EQ(seen, (std::vector<int>{5050, 5050}));
  EXPECT_TRUE(stayed);
  EXPECT_FALSE(secondOpened);
  const CustomProperty& p = Record().Properties.back();
  ASSERT_EQ(p.EnumItems.size(), 8u);
  EXPECT_EQ(p.EnumItems[7], "7 - " + std::string(25, 'y'));
  EXPECT_EQ(EnumListLength(p.EnumItems), 255u);
}

class PropertyDialogEdit : public PropertyDialog {
 protected:
  void SetUp() override {
    PropertyDialog::SetUp();
    Script s;
    ChooseEnum(s);
    AddEnumItem(s, "Slow");
    AddEnumItem(s, "Fast");
    OnDialog(s, AddCaption, [](HWND d) { ClickBox(d, FlagBox(PF_fNoShow)); });
    Ok(s, AddCaption, "Speed");
    ASSERT_EQ(RunCustom(s), "");
    DoubleClick(page, AddId::AvailableProperties, "TAG");
  }
};

TEST_F(PropertyDialogEdit, ShowsThePropertyAndMovesItsEntryToTheEnd) {
  struct {
    std::string caption, name;
    bool isEnum = false, enumOn = false;
    Texts checked, entries;
    LRESULT chosen = -1;
  } seen;
  Script s;
  OnDialog(s, EditCaption, [&](HWND d) {
    seen.caption = WindowText(d);
    seen.name = GetItemText(d, PropertyId::Name);
    seen.isEnum = IsDlgButtonChecked(d, PropertyId::EnumDataType) == BST_CHECKED;
    seen.enumOn = IsEnabled(d, PropertyId::EnumList) && IsShown(d, PropertyId::AddItem);
    for (int id = PropertyId::FirstFlag; id <= PropertyId::LastFlag; ++id)
      if (IsDlgButtonChecked(d, id)) seen.checked.push_back(WindowText(GetDlgItem(d, id)));
    seen.entries = EnumListEntries(d);
    seen.chosen = SendDlgItemMessageA(d, PropertyId::EnumList, LB_GETCURSEL, 0, 0);
    Click(d, HelpButtonId);
    Type(d, PropertyId::Name, "SPEED");  // only the case changes: allowed
    Click(d, PropertyId::Ok);
  });
  ASSERT_EQ(RunEdit(s, "Speed"), "");
  EXPECT_EQ(seen.caption, EditCaption);
  EXPECT_EQ(seen.name, "Speed");
  EXPECT_TRUE(seen.isEnum);
  EXPECT_TRUE(seen.enumOn);
  EXPECT_EQ(seen.checked, (Texts{"GetData", "NoShow", "SaveData", "SetData", "SetMsg"}));
  EXPECT_EQ(seen.entries, (Texts{"0 - Slow", "1 - Fast"}));
  EXPECT_EQ(seen.chosen, 0);
  EXPECT_EQ(HelpKeysAsked, (Texts{"Add Custom Property Dialog"}));
  ASSERT_EQ(Record().Properties.size(), 2u);
  EXPECT_EQ(Record().Properties[1].Name, "SPEED");
  EXPECT_EQ(ListTexts(page, AddId::SelectedProperties),
            (Texts{"ENABLED", "HEIGHT", "LEFT", "TOP", "VISIBLE", "WIDTH", "TAG", "SPEED"}));
  EXPECT_EQ(Record().SelectedPropertyList.Texts(), ListTexts(page, AddId::SelectedProperties));
}

TEST_F(PropertyDialogEdit, RenamingOntoAnotherSelectedNameIsRefused) {
  std::vector<int> seen;
  Script s;
  Ok(s, EditCaption, "tag");
  Answer(s, 5022, MessageOkId, &seen);
  Ok(s, EditCaption, "About");
  Answer(s, 5022, MessageOkId, &seen);
  Ok(s, EditCaption, "");
  Answer(s, 5002, MessageOkId, &seen);
  Ok(s, EditCaption, "Rate");
  ASSERT_EQ(RunEdit(s, "Speed"), "");
  EXPECT_EQ(seen, (std::vector<int>{5022, 5022, 5002}));
  EXPECT_EQ(Record().Properties[1].Name, "Rate");
  EXPECT_EQ(Record().SelectedPropertyList.Texts().back(), "Rate");
  EXPECT_EQ(Record().SelectedPropertyList.Find("Speed"), -1);
}

TEST_F(PropertyDialogEdit, EmptyingTheListLeavesNoValuesAndCancelKeepsThem) {
  Script cancel;
  OnDialog(cancel, EditCaption, [](HWND d) {
    SendDlgItemMessageA(d, PropertyId::EnumList, LB_RESETCONTENT, 0, 0);
    Type(d, PropertyId::Name, "Other");
    Click(d, IDCANCEL);
  });
  ASSERT_EQ(RunEdit(cancel, "Speed"), "");
  EXPECT_EQ(Record().Properties[1].Name, "Speed");
  EXPECT_EQ(Record().Properties[1].EnumItems.size(), 2u);

  Script s;
  OnDialog(s, EditCaption, [](HWND d) {
    for (int i = 0; i < 2; ++i) {
      SendDlgItemMessageA(d, PropertyId::EnumList, LB_SETCURSEL, 0, 0);
      SendMessageA(d, WM_COMMAND, PropertyId::DeleteItem, 0);
    }
    Click(d, PropertyId::Ok);
  });
  ASSERT_EQ(RunEdit(s, "Speed"), "");
  EXPECT_TRUE(Record().Properties[1].EnumItems.empty());
}

}  // namespace
