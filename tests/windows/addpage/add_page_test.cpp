// The Add page: its first state, double clicks without duplicates, the message filters, the
// Del buttons, Edit's refusals, deleting a custom property with its entry, the tabs kept
// across Prev, Save's messages, the bottom row's help and quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "add_page_run.h"
#include "model/catalogs.h"
#include "tests/windows/support/files.h"
#include "tests/windows/support/item_ids.h"
#include "ui/add_page.h"
#include "ui/choice_lists.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/program.h"
#include "ui/property_dialog.h"

namespace {

using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

class AddPage : public ::testing::Test {
 protected:
  void SetUp() override {
    NewRun();
    page = OpenAddPage();
  }
  void TearDown() override { CloseAddPage(page); }
  ControlRecord& Record() { return *TheDescription().CurrentControl; }

  HWND page = nullptr;
};

TEST_F(AddPage, FirstState) {
  EXPECT_EQ(Pages.AddPage, page);
  EXPECT_EQ(WindowText(page), "Add to Control");
  Texts available = ListTexts(page, AddId::AvailableProperties);
  EXPECT_EQ(available.size(), 40u);
  for (const char* fixed : {"CTLNAME", "HWND", "INDEX", "About"})
    EXPECT_EQ(std::count(available.begin(), available.end(), fixed), 0) << fixed;
  EXPECT_EQ(available.front(), "ALIGN");
  EXPECT_EQ(available.back(), "WIDTH");
  EXPECT_EQ(ListTexts(page, AddId::SelectedProperties),
            (Texts{"ENABLED", "HEIGHT", "LEFT", "TOP", "VISIBLE", "WIDTH"}));
  EXPECT_EQ(ListTexts(page, AddId::Events), Catalog::Texts(400, 417));
  EXPECT_TRUE(CheckedTexts(page, AddId::Events).empty());
  EXPECT_EQ(ListTexts(page, AddId::Methods), Catalog::Texts(418, 425));
  EXPECT_TRUE(CheckedTexts(page, AddId::Methods).empty());
  EXPECT_EQ(ListTexts(page, AddId::AvailableMessages).size(), 54u);
  EXPECT_TRUE(ListTexts(page, AddId::SelectedMessages).empty());
  EXPECT_EQ(IsDlgButtonChecked(page, AddId::VisualBasicFilter), BST_CHECKED);
  for (int id : {AddId::WindowsFilter, AddId::MultiMediaFilter, AddId::DdeFilter})
    EXPECT_EQ(IsDlgButtonChecked(page, id), BST_UNCHECKED) << id;

  // The Properties tab and the bottom row; Del shown although nothing is chosen.
  for (int id : {AddId::AvailableProperties, AddId::SelectedProperties, AddId::CustomProperty,
                 AddId::DeleteProperty, AddId::EditProperty, AddPageItem::PropertyLabel,
                 AddPageItem::SelectedPropertyLabel, AddId::Save, AddId::Source, AddId::Preferences,
                 HelpButtonId, AddId::Prev, AddId::Exit})
    EXPECT_TRUE(IsShown(page, id)) << id;
  for (int id : {AddId::Events, AddId::CustomEvent, AddId::Methods, AddId::AvailableMessages,
                 AddId::SelectedMessages, AddId::DeleteMessage, AddId::WindowsFilter})
    EXPECT_FALSE(IsShown(page, id)) << id;
  EXPECT_EQ(SendDlgItemMessageA(page, AddId::SelectedProperties, LB_GETCURSEL, 0, 0), LB_ERR);

  // The tab frame: made by the page at (0, 5), 428 x 219, control id 0.
  HWND frame = TabFrameOf(page);
  ASSERT_TRUE(frame);
  RECT r;
  GetWindowRect(frame, &r);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 5);
  EXPECT_EQ(r.right - r.left, 428);
  EXPECT_EQ(r.bottom - r.top, 219);
  EXPECT_EQ(GetDlgCtrlID(frame), 0);

  // Each tab shows its own controls only.
  SelectTab(page, 3);
  EXPECT_TRUE(IsShown(page, AddId::AvailableMessages));
  EXPECT_FALSE(IsShown(page, AddId::DeleteMessage));
  EXPECT_FALSE(IsShown(page, AddId::AvailableProperties));
  SelectTab(page, 2);
  EXPECT_TRUE(IsShown(page, AddId::Methods));
  EXPECT_FALSE(IsShown(page, AddId::AvailableMessages));
}

TEST_F(AddPage, DoubleClickAddsAPropertyOnceWithoutRegardToCase) {
  DoubleClick(page, AddId::AvailableProperties, "LEFT");
  EXPECT_EQ(ListTexts(page, AddId::SelectedProperties).size(), 6u);
  DoubleClick(page, AddId::AvailableProperties, "LEFTNORUN");
  DoubleClick(page, AddId::AvailableProperties, "LEFTNORUN");
  Texts expected{"ENABLED", "HEIGHT", "LEFT", "TOP", "VISIBLE", "WIDTH", "LEFTNORUN"};
  EXPECT_EQ(ListTexts(page, AddId::SelectedProperties), expected);
  EXPECT_EQ(Record().SelectedPropertyList.Texts(), expected);

  // A custom property spelled like a standard one in small letters keeps that one out.
  Record().SelectedPropertyList.Add("caption");
  ShowChoiceList(GetDlgItem(page, AddId::SelectedProperties), Record().SelectedPropertyList);
  DoubleClick(page, AddId::AvailableProperties, "CAPTION");
  EXPECT_EQ(Record().SelectedPropertyList.FindNoCase("CAPTION"), 7);
  EXPECT_EQ(Record().SelectedPropertyList.Count(), 8);
}

TEST_F(AddPage, DoubleClickAddsTheShorterNameBesideTheLonger) {
  // The reverse of LEFTNORUN beside LEFT: TOPNORUN first, then TOP after deleting TOP.
  DoubleClick(page, AddId::AvailableProperties, "TOPNORUN");
  ASSERT_TRUE(ChooseEntry(page, AddId::SelectedProperties, "TOP"));
  Script s;
  Answer(s, 6001, MessageResult::Yes);
  EXPECT_EQ(RunCommand(s, page, AddId::DeleteProperty), "");
  DoubleClick(page, AddId::AvailableProperties, "TOP");
  EXPECT_EQ(ListTexts(page, AddId::SelectedProperties),
            (Texts{"ENABLED", "HEIGHT", "LEFT", "VISIBLE", "WIDTH", "TOPNORUN", "TOP"}));
}

TEST_F(AddPage, MessagesAddOnceAndTheirDelFollowsTheList) {
  SelectTab(page, 3);
  EXPECT_FALSE(IsShown(page, AddId::DeleteMessage));
  DoubleClick(page, AddId::AvailableMessages, "VBM_PAINT");
  DoubleClick(page, AddId::AvailableMessages, "VBM_PAINT");
  DoubleClick(page, AddId::AvailableMessages, "VBM_CREATED");
  EXPECT_EQ(ListTexts(page, AddId::SelectedMessages), (Texts{"VBM_CREATED", "VBM_PAINT"}));
  EXPECT_EQ(Record().SelectedMessageList.Texts(), (Texts{"VBM_CREATED", "VBM_PAINT"}));
  EXPECT_TRUE(IsShown(page, AddId::DeleteMessage));

  // The Del stays shown across a tab change.
  SelectTab(page, 0);
  SelectTab(page, 3);
  EXPECT_TRUE(IsShown(page, AddId::DeleteMessage));

  // No keeps the message; Yes deletes it; the last one hides Del.
  ASSERT_TRUE(ChooseEntry(page, AddId::SelectedMessages, "VBM_PAINT"));
  {
    Script s;
    Answer(s, 6000, MessageResult::No);
    EXPECT_EQ(RunCommand(s, page, AddId::DeleteMessage), "");
  }
  EXPECT_EQ(Record().SelectedMessageList.Count(), 2);
  for (const char* name : {"VBM_PAINT", "VBM_CREATED"}) {
    ASSERT_TRUE(ChooseEntry(page, AddId::SelectedMessages, name));
    Script s;
    Answer(s, 6000, MessageResult::Yes);
    EXPECT_EQ(RunCommand(s, page, AddId::DeleteMessage), "");
  }
  EXPECT_TRUE(Record().SelectedMessageList.Empty());
  EXPECT_TRUE(ListTexts(page, AddId::SelectedMessages).empty());
  EXPECT_FALSE(IsShown(page, AddId::DeleteMessage));
}

TEST_F(AddPage, FiltersChangeWhatIsOfferedNotWhatIsChosen) {
  SelectTab(page, 3);
  DoubleClick(page, AddId::AvailableMessages, "VBM_PAINT");
  ClickBox(page, AddId::VisualBasicFilter);
  EXPECT_TRUE(ListTexts(page, AddId::AvailableMessages).empty());
  EXPECT_EQ(ListTexts(page, AddId::SelectedMessages), (Texts{"VBM_PAINT"}));
  EXPECT_FALSE(Record().Families.VisualBasic);

  ClickBox(page, AddId::DdeFilter);
  EXPECT_EQ(ListTexts(page, AddId::AvailableMessages), Record().AvailableMessageList.Texts());
  EXPECT_EQ(ListTexts(page, AddId::AvailableMessages).size(), 9u);

  ClickBox(page, AddId::WindowsFilter);
  Texts shown = ListTexts(page, AddId::AvailableMessages);
  ASSERT_EQ(shown.size(), 136u + 9u);
  // The two families are sorted together: the DDE names stand among the WM_ names.
  auto isDde = [](const std::string& t) { return t.rfind("WM_DDE_", 0) == 0; };
  auto firstDde = std::find_if(shown.begin(), shown.end(), isDde);
  auto lastDde = std::find_if(shown.rbegin(), shown.rend(), isDde);
  ASSERT_NE(firstDde, shown.end());
  EXPECT_NE(firstDde, shown.begin());
  EXPECT_NE(lastDde, shown.rbegin());
  EXPECT_EQ(ListTexts(page, AddId::SelectedMessages), (Texts{"VBM_PAINT"}));
}

TEST_F(AddPage, DelOnPropertiesAsksAndHidesWhenTheListEmpties) {
  ASSERT_TRUE(ChooseEntry(page, AddId::SelectedProperties, "ENABLED"));
  {
    Script s;
    Answer(s, 6001, MessageResult::No);
    EXPECT_EQ(RunCommand(s, page, AddId::DeleteProperty), "");
  }
  EXPECT_EQ(Record().SelectedPropertyList.Count(), 6);
  // Yes with nothing chosen deletes nothing.
  SendDlgItemMessageA(page, AddId::SelectedProperties, LB_SETCURSEL, WPARAM(-1), 0);
  {
    Script s;
    Answer(s, 6001, MessageResult::Yes);
    EXPECT_EQ(RunCommand(s, page, AddId::DeleteProperty), "");
  }
  EXPECT_EQ(Record().SelectedPropertyList.Count(), 6);
  for (const char* name : {"ENABLED", "HEIGHT", "LEFT", "TOP", "VISIBLE", "WIDTH"}) {
    EXPECT_TRUE(IsShown(page, AddId::DeleteProperty)) << name;
    ASSERT_TRUE(ChooseEntry(page, AddId::SelectedProperties, name));
    Script s;
    Answer(s, 6001, MessageResult::Yes);
    EXPECT_EQ(RunCommand(s, page, AddId::DeleteProperty), "");
  }
  EXPECT_TRUE(Record().SelectedPropertyList.Empty());
  EXPECT_FALSE(IsShown(page, AddId::DeleteProperty));
  DoubleClick(page, AddId::AvailableProperties, "TAG");
  EXPECT_TRUE(IsShown(page, AddId::DeleteProperty));
}

TEST_F(AddPage, EditRefusesStandardPropertiesAndNoChoice) {
  struct Case {
    const char* chosen;  // nullptr: nothing chosen
    int message;
  } cases[] = {{"ENABLED", 5024}, {nullptr, 5025}};
  for (const Case& c : cases) {
    if (c.chosen)
      ASSERT_TRUE(ChooseEntry(page, AddId::SelectedProperties, c.chosen));
    else
      SendDlgItemMessageA(page, AddId::SelectedProperties, LB_SETCURSEL, WPARAM(-1), 0);
    Script s;
    Answer(s, c.message, MessageOkId);
    EXPECT_EQ(RunCommand(s, page, AddId::EditProperty), "") << c.message;
  }
}

TEST_F(AddPage, DeletingACustomPropertysEntryDeletesTheProperty) {
  Script add;
  OnDialog(add, "Add Custom Property", [](HWND d) {
    Type(d, PropertyId::Name, "Speed");
    Click(d, PropertyId::Ok);
  });
  ASSERT_EQ(RunCommand(add, page, AddId::CustomProperty), "");
  ASSERT_EQ(Record().Properties.size(), 2u);
  EXPECT_EQ(Record().Properties[1].Name, "Speed");
  EXPECT_EQ(ListTexts(page, AddId::SelectedProperties).back(), "Speed");

  for (const char* name : {"Speed", "LEFT"}) {
    ASSERT_TRUE(ChooseEntry(page, AddId::SelectedProperties, name));
    Script s;
    Answer(s, 6001, MessageResult::Yes);
    EXPECT_EQ(RunCommand(s, page, AddId::DeleteProperty), "");
  }
  ASSERT_EQ(Record().Properties.size(), 1u);
  EXPECT_EQ(Record().Properties[0].Name, "About");
  EXPECT_EQ(ListTexts(page, AddId::SelectedProperties),
            (Texts{"ENABLED", "HEIGHT", "TOP", "VISIBLE", "WIDTH"}));
}

TEST_F(AddPage, PrevOnTheEventsTabAndBack) {
  HWND control = CreateWindowA("STATIC", "control page", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  Pages.ControlPage = control;
  EnableWindow(control, FALSE);
  SelectTab(page, 1);
  ToggleEntry(page, AddId::Events, "CLICK");
  ToggleEntry(page, AddId::Events, "MOUSEUP");
  EXPECT_EQ(Record().EventList.SelectedTexts(), (Texts{"CLICK", "MOUSEUP"}));

  SendMessageA(page, WM_COMMAND, AddId::Prev, 0);
  EXPECT_FALSE(IsWindowVisible(page));
  EXPECT_TRUE(IsWindowVisible(control));
  EXPECT_TRUE(IsWindowEnabled(control));

  ShowPage(page);
  Pump();
  EXPECT_TRUE(IsShown(page, AddId::Events));
  EXPECT_TRUE(IsShown(page, AddId::CustomEvent));
  EXPECT_FALSE(IsShown(page, AddId::AvailableProperties));
  EXPECT_EQ(CheckedTexts(page, AddId::Events), (Texts{"CLICK", "MOUSEUP"}));
  DestroyWindow(control);
}

TEST_F(AddPage, MethodsAreCheckedIntoTheRecord) {
  SelectTab(page, 2);
  ToggleEntry(page, AddId::Methods, "REFRESH");
  ToggleEntry(page, AddId::Methods, "MOVE");
  ToggleEntry(page, AddId::Methods, "REFRESH");
  EXPECT_EQ(Record().MethodList.SelectedTexts(), (Texts{"MOVE"}));
}

// Presses Save and answers every box it shows; returns their texts in order. Each box must
// belong to the page.
Texts SaveAndAnswer(HWND page) {
  Texts shown;
  bool closed = false, owned = true;
  Script s;
  for (int i = 0; i < 20; ++i)
    s.When(
        "a box", [&] { return !closed && FindMessageBox() != nullptr; },
        [&] {
          HWND box = FindMessageBox();
          shown.push_back(MessageBoxText(box));
          if (GetWindow(box, GW_OWNER) != page) owned = false;
          if (shown.back() == ShownText(6005) || shown.back() == ShownText(6006)) closed = true;
          Click(box, MessageOkId);
        });
  s.Run([&] { SendMessageA(page, WM_COMMAND, AddId::Save, 0); });
  EXPECT_TRUE(closed) << s.Failure();
  EXPECT_TRUE(owned);
  return shown;
}

TEST_F(AddPage, SaveReportsEachFileItCouldNotCopyAndGoesOn) {
  TempFolder projectFolder("addpage_save", false), emptyFolder("addpage_nosupport");
  fs::path project = projectFolder.Path(), empty = emptyFolder.Path();
  Description& d = TheDescription();
  d.Settings.ProjectDirectory = project.string();
  d.Settings.SupportDirectory = empty.string();

  // No support files: each copy is reported, the generated unit is written all the same,
  // and the closing notice says the save was incomplete.
  Texts shown = SaveAndAnswer(page);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.back(), ShownText(6006));
  for (size_t i = 0; i + 1 < shown.size(); ++i)
    EXPECT_EQ(shown[i].rfind("Can not ", 0), 0u) << shown[i];
  for (int failed : {5023, 5029})
    EXPECT_NE(std::find(shown.begin(), shown.end(), ShownText(failed)), shown.end()) << failed;
  EXPECT_TRUE(fs::exists(project / "DIAL.dpr"));
  EXPECT_TRUE(IsWindow(page));

  // With every support file there: one box, the notice that the project was saved.
  d.Settings.SupportDirectory = WindowsPath(QUILLON_TEST_SUPPORT_DIR);
  EXPECT_EQ(SaveAndAnswer(page), (Texts{ShownText(6005)}));
  EXPECT_TRUE(fs::exists(project / "vbapi.dcu"));
}

// A 79-character control name makes every IProp_ constant of the Pascal unit alike in the 63
// characters Pascal reads: Save refuses with one box of the page naming two of them, and
// writes nothing, not even the project directory.
TEST_F(AddPage, SaveRefusesIdentifiersPascalCannotTellApartAndWritesNothing) {
  TempFolder projectFolder("addpage_refused", false);
  fs::path project = projectFolder.Path();
  Description& d = TheDescription();
  d.Settings.ProjectDirectory = project.string();
  d.Settings.SupportDirectory = WindowsPath(QUILLON_TEST_SUPPORT_DIR);
  const std::string name(79, 'N');
  Record().Name = name;

  Texts shown;
  bool owned = false;
  Script s;
  s.When(
      "the refusal", [] { return FindMessageBox() != nullptr; },
      [&] {
        HWND box = FindMessageBox();
        shown.push_back(MessageBoxText(box));
        owned = GetWindow(box, GW_OWNER) == page;
        SaveScreenshot(box, "save-refused");
        Click(box, MessageOkId);
      });
  s.Run([&] { SendMessageA(page, WM_COMMAND, AddId::Save, 0); });
  EXPECT_EQ(shown, (Texts{"Please shorten the names: Pascal tells identifiers apart by their first "
                          "63 characters only, and IProp_" +
                          name + "_CTLNAME and IProp_" + name + "_HWND agree in them."}))
      << s.Failure();
  EXPECT_TRUE(owned);
  EXPECT_FALSE(fs::exists(project));
  EXPECT_TRUE(IsWindow(page));

  // Shorter, the same control saves.
  Record().Name = "Dial";
  EXPECT_EQ(SaveAndAnswer(page), (Texts{ShownText(6005)}));
  EXPECT_TRUE(fs::exists(project / "DIAL.dpr"));
}

// A folder where Save would put a file is reported with that file's message and left as it
// is; every other file of the earlier save is replaced by a whole new one, and no temporary
// file stays behind.
TEST_F(AddPage, SaveLeavesAFolderInTheWayAndNoTemporaryFile) {
  TempFolder projectFolder("addpage_inway", false);
  fs::path project = projectFolder.Path();
  Description& d = TheDescription();
  d.Settings.ProjectDirectory = project.string();
  d.Settings.SupportDirectory = WindowsPath(QUILLON_TEST_SUPPORT_DIR);
  ASSERT_EQ(SaveAndAnswer(page), (Texts{ShownText(6005)}));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(project))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());

  fs::remove(project / "vbapi.dcu");
  fs::create_directory(project / "vbapi.dcu");
  EXPECT_EQ(SaveAndAnswer(page), (Texts{ShownText(5023), ShownText(6006)}));
  std::vector<std::string> after;
  for (const auto& e : fs::directory_iterator(project))
    after.push_back(e.path().filename().string());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, names);
  EXPECT_TRUE(fs::is_directory(project / "vbapi.dcu"));
}

TEST_F(AddPage, HelpAndExit) {
  SendMessageA(page, WM_COMMAND, HelpButtonId, 0);
  EXPECT_EQ(HelpKeysAsked, (Texts{"Add to Control Dialog"}));
  for (int id : {AddId::Exit, IDCANCEL}) {
    Script s;
    Answer(s, 6003, MessageResult::No);
    EXPECT_EQ(RunCommand(s, page, id), "");
    EXPECT_TRUE(IsWindow(page));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << id;
  }
  Script s;
  Answer(s, 6003, MessageResult::Yes);
  EXPECT_EQ(RunCommand(s, page, AddId::Exit), "");
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  DrainQuit();
}

// A new colour scheme reaches the tab frame through the page: a lower tab's face takes the
// new face colour.
TEST(AddPageColours, TheTabFrameFollowsANewColourScheme) {
  NewRun();
  HWND page = OpenAddPage();
  HWND frame = TabFrameOf(page);
  auto lowerTabFace = [&] { return CaptureClient(frame, 150, 1, 1, 1)[0]; };
  const int element = COLOR_3DFACE;
  const COLORREF before = GetSysColor(element), tan = RGB(200, 170, 120);
  SetSysColors(1, &element, &tan);
  Pump();
  UpdateWindow(frame);
  const COLORREF shown = lowerTabFace();
  SetSysColors(1, &element, &before);
  Pump();
  EXPECT_EQ(shown, tan);
  CloseAddPage(page);
}

}  // namespace
