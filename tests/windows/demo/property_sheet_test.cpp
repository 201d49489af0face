// The property sheet: the model's properties with their values, every kind of value set
// through the host and the values refused, the About box, the colour and picture choosers,
// and what the property flags make of a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "container_test.h"
#include "tests/windows/support/files.h"

namespace demo_test {
namespace {

using namespace gizmo;

// The sheet lists the model's properties in the list's order, each with its value.
TEST_F(DemoTest, SheetListsTheModelsPropertiesWithTheirValues) {
  container_->Insert(gizmo_);
  std::vector<std::string> rows = Rows();
  const std::vector<std::string> expected = {
      "CtlName", "hWnd",  "Index", "About", "Enabled", "Height", "Left",  "Top",    "Visible",
      "Width",   "Speed", "Shade", "Mood",  "Ratio",   "Lit",    "Count", "Picture"};
  EXPECT_EQ(RowNames(rows), expected);
  EXPECT_EQ(RowOf(rows, "CtlName"), "Gizmo1");
  EXPECT_EQ(RowOf(rows, "Width"), "120");
  EXPECT_EQ(RowOf(rows, "Mood"), "0 - Calm");
  EXPECT_EQ(RowOf(rows, "Lit"), "False");
  EXPECT_EQ(RowOf(rows, "Picture"), "(None)");
  EXPECT_EQ(RowOf(rows, "Count"), "1000");  // asked of the control (PF_fGetMsg)
}

// Every change goes through VBSetControlProperty: the control sees VBM_SETPROPERTY with the
// value, and the sheet shows what the control then holds.
TEST_F(DemoTest, SheetSetsEveryKindOfValueThroughTheHost) {
  container_->Insert(gizmo_);
  int from = log_->count;
  TypeValue("Speed", "77");
  ChooseValue("Mood", 2);
  ChooseValue("Lit", 1);
  TypeValue("Shade", "&H000080FF&");
  TypeValue("Ratio", "2.5");
  TypeValue("Left", "33");
  std::string bmp = TempPath("demo_test_pic.bmp");
  WriteBitmapFile(bmp, 4, 3, RGB(0, 0, 255));
  TypeValue("Picture", bmp);
  EXPECT_TRUE(asked_.empty()) << Asked();

  std::vector<std::pair<int, LONG>> set = SetSince(from);
  ASSERT_GE(set.size(), 5u);
  EXPECT_EQ(set[0], std::make_pair(int(IPROP_Speed), LONG(77)));
  EXPECT_EQ(set[1], std::make_pair(int(IPROP_Mood), LONG(2)));
  EXPECT_EQ(set[2], std::make_pair(int(IPROP_Lit), LONG(-1)));  // True
  EXPECT_EQ(set[3], std::make_pair(int(IPROP_Shade), LONG(0x000080FF)));
  EXPECT_EQ(set[4], std::make_pair(int(IPROP_LEFT), LONG(33)));  // Ratio has no PF_fSetMsg
  std::vector<std::string> rows = Rows();
  EXPECT_EQ(RowOf(rows, "Speed"), "77");
  EXPECT_EQ(RowOf(rows, "Mood"), "2 - \"Wild\"");
  EXPECT_EQ(RowOf(rows, "Lit"), "True");
  EXPECT_EQ(RowOf(rows, "Shade"), "&H000080FF&");
  EXPECT_EQ(RowOf(rows, "Ratio"), "2.5");
  EXPECT_EQ(RowOf(rows, "Picture"), "(Bitmap) demo_test_pic.bmp");
  EXPECT_EQ(PlaceOn(Form(), container_->TheForm().Selected()).left, 33);

  // A value the property cannot take is refused with a message, and nothing is set.
  struct Bad {
    const char *property, *text, *says;
  };
  const Bad bad[] = {
      {"Speed", "fast", "Speed is a whole number"},
      {"Speed", "40000", "Speed is a whole number"},
      {"Shade", "&HXYZ&", "Shade is a colour"},
      {"Picture", "Z:\\nowhere\\none.bmp", "is not a picture file"},
      {"CtlName", "9lives", "a control name is a letter"},
      {"hWnd", "5", "cannot be set"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    asked_.clear();
    int before = log_->count;
    TypeValue(b.property, b.text);
    if (std::string(b.property) == "hWnd") {
      // Read-only: the edit does not take the value at all.
      EXPECT_TRUE(GetWindowLongA(SheetItem(demo::PropertySheet::kEditId), GWL_STYLE) & ES_READONLY);
      EXPECT_TRUE(asked_.empty());
      continue;
    }
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_NE(asked_[0].find(b.says), std::string::npos) << asked_[0];
    EXPECT_EQ(log_->count, before);
  }
  EXPECT_EQ(RowOf(Rows(), "Speed"), "77");
  DeleteFileA(bmp.c_str());
}

// "..." on the About line sends VBM_INITPROPPOPUP; the control opens its About box once.
TEST_F(DemoTest, AboutBoxOpensFromTheSheet) {
  DialogWatch dialogs;
  dialogs.onOpen = [](HWND hDlg) { PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); };
  container_->Insert(gizmo_);
  ASSERT_TRUE(container_->Sheet().ChooseProperty("About"));
  HWND more = SheetItem(demo::PropertySheet::kMoreId);
  EXPECT_TRUE(IsWindowEnabled(more));
  SendMessageA(more, BM_CLICK, 0, 0);
  PumpUntil([&] { return !dialogs.results.empty(); }, 1000);
  EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"ABOUT"});
  EXPECT_EQ(dialogs.results.size(), 1u);
  // Standard properties have no "...".
  ASSERT_TRUE(container_->Sheet().ChooseProperty("Left"));
  EXPECT_FALSE(IsWindowEnabled(more));
}

// "..." of a colour opens the colour chooser, of a picture a file dialog for bitmaps; both
// belong to the container's window, and Cancel sets nothing.
TEST_F(DemoTest, ColourAndPictureOpenTheirChoosers) {
  container_->Insert(gizmo_);
  struct Seen {
    HWND owner;
    std::vector<std::string> captions;
    std::vector<HWND> owners;
  } seen{container_->Frame(), {}, {}};
  static Seen* g_seen;
  g_seen = &seen;
  // Inside the chooser's modal loop: whatever popup the frame has now is answered Cancel.
  UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = GetLastActivePopup(g_seen->owner);
    if (popup && popup != g_seen->owner && IsWindowVisible(popup)) {
      char caption[64] = "";
      GetWindowTextA(popup, caption, sizeof caption);
      g_seen->captions.push_back(caption);
      g_seen->owners.push_back(GetWindow(popup, GW_OWNER));
      PostMessageA(popup, WM_COMMAND, IDCANCEL, 0);
    }
  });
  int from = log_->count;
  for (const char* property : {"Shade", "Picture"}) {
    ASSERT_TRUE(container_->Sheet().ChooseProperty(property));
    HWND more = SheetItem(demo::PropertySheet::kMoreId);
    ASSERT_TRUE(IsWindowEnabled(more)) << property;
    SendMessageA(more, BM_CLICK, 0, 0);
  }
  KillTimer(nullptr, timer);
  ASSERT_EQ(seen.captions.size(), 2u);
  EXPECT_EQ(seen.captions[1], "Picture");
  EXPECT_EQ(seen.owners[0], container_->Frame());
  EXPECT_EQ(seen.owners[1], container_->Frame());
  EXPECT_EQ(log_->count, from);  // cancelled: nothing set
  EXPECT_TRUE(asked_.empty()) << Asked();
}

// The property flags: a hidden property is not listed, one not writable at run time is
// read-only while the form runs, a default value shows; a text keeps its quotes through a
// saved form; a custom event's parameters are logged by name with their values.
TEST_F(DemoTest, PropertyFlagsTextsAndEventParameters) {
  ASSERT_TRUE(container_->AddLibrary(Beside("FLAGS.VBX"))) << Asked();
  LPMODEL flags = ModelNamed("Flags");
  ASSERT_NE(flags, nullptr);
  container_->Insert(flags);
  EXPECT_EQ(RowNames(Rows()),
            (std::vector<std::string>{"CtlName", "hWnd", "Index", "Left", "Top", "Width", "Height",
                                      "Label", "DesignOnly", "Level"}));
  EXPECT_EQ(RowOf(Rows(), "Level"), "42");
  TypeValue("Label", "He said \"hi\" = yes");
  TypeValue("DesignOnly", "7");
  EXPECT_EQ(RowOf(Rows(), "Label"), "He said \"hi\" = yes");
  EXPECT_EQ(RowOf(Rows(), "DesignOnly"), "7");

  std::string path = TempPath("demo_flags.frm");
  ASSERT_TRUE(container_->SaveForm(path));
  EXPECT_NE(ReadBytes(path).find("    Label = \"He said \"\"hi\"\" = yes\"\r\n"), std::string::npos)
      << ReadBytes(path);
  container_->NewForm();
  ASSERT_TRUE(container_->OpenForm(path));
  EXPECT_TRUE(asked_.empty()) << Asked();
  EXPECT_EQ(RowOf(Rows(), "Label"), "He said \"hi\" = yes");
  DeleteFileA(path.c_str());

  container_->Start();
  ASSERT_TRUE(container_->Sheet().ChooseProperty("DesignOnly"));
  EXPECT_TRUE(GetWindowLongA(SheetItem(demo::PropertySheet::kEditId), GWL_STYLE) & ES_READONLY);
  asked_.clear();
  EXPECT_FALSE(container_->SetProperty(*container_->TheForm().Selected(), 9 /* DesignOnly */, "8"));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "DesignOnly cannot be set while the form runs.");
  EXPECT_EQ(RowOf(Rows(), "DesignOnly"), "7");
  ASSERT_TRUE(container_->Sheet().ChooseProperty("Level"));
  EXPECT_FALSE(GetWindowLongA(SheetItem(demo::PropertySheet::kEditId), GWL_STYLE) & ES_READONLY);
  container_->Log().Clear();
  SendMessageA(container_->TheForm().Selected()->Window(), WM_USER + 1, 0, 0);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Flags1_Moved (X = 3, Y = 70000, Speed = 1.5)"});
  container_->End();
}

}  // namespace
}  // namespace demo_test
