// The preferences dialog, made modeless from its template so the spins can be driven with
// their notifications: the first state per compiler, the spins' steps and bounds, what OK
// and Cancel store, and SPIN_STOP on a mouse move over the dialog.
#include <gtest/gtest.h>

#include "add_page_run.h"
#include "controls/spin.h"
#include "tests/windows/support/item_ids.h"
#include "ui/help.h"
#include "ui/preferences_dialog.h"
#include "ui/program.h"

namespace {

using Texts = std::vector<std::string>;
using namespace PreferencesId;

class Preferences : public ::testing::Test {
 protected:
  void Open(CompilerKind compiler = CompilerKind::Delphi) {
    NewRun(compiler);
    dialog = Make();
  }
  HWND Make() {
    HWND d = CreateDialogParamA(ProgramInstance, "PREF", nullptr, PreferencesDialogProc, 0);
    EXPECT_TRUE(d);
    Pump();
    return d;
  }
  void TearDown() override {
    if (dialog) DestroyWindow(dialog);
  }
  ControlRecord& Record() { return *TheDescription().CurrentControl; }
  void Spin(int id, LPARAM arrow, int times = 1) {
    for (int i = 0; i < times; ++i) SendMessageA(dialog, WM_COMMAND, id, arrow);
  }
  void Press(int id) { SendMessageA(dialog, WM_COMMAND, id, LPARAM(GetDlgItem(dialog, id))); }
  void Choose(int id, int position) { SendDlgItemMessageA(dialog, id, CB_SETCURSEL, position, 0); }

  HWND dialog = nullptr;
};

TEST_F(Preferences, DelphiFirstState) {
  Open(CompilerKind::Delphi);
  EXPECT_EQ(WindowText(dialog), "Control Preferences");
  EXPECT_EQ(GetItemText(dialog, Width), "81");
  EXPECT_EQ(GetItemText(dialog, Height), "33");
  EXPECT_EQ(ComboTexts(dialog, DefaultProperty),
            (Texts{"(none)", "ENABLED", "HEIGHT", "LEFT", "TOP", "VISIBLE", "WIDTH"}));
  EXPECT_EQ(ComboTexts(dialog, DefaultEvent), (Texts{"(none)"}));
  EXPECT_EQ(SendDlgItemMessageA(dialog, DefaultProperty, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessageA(dialog, DefaultEvent, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(GetItemText(dialog, CopyUnit), "Copy VBAPI.DCU");
  EXPECT_EQ(IsDlgButtonChecked(dialog, CopyUnit), BST_CHECKED);
  EXPECT_TRUE(IsEnabled(dialog, CopyUnit));
  for (int id : {CopyHeader, CopyLibrary}) {
    EXPECT_EQ(IsDlgButtonChecked(dialog, id), BST_UNCHECKED) << id;
    EXPECT_FALSE(IsEnabled(dialog, id)) << id;
  }
  EXPECT_FALSE(IsShown(dialog, PreferencesItem::GraphicControl));

  // The spins: class SPIN, ids 200 and 201, 15 x 23 pixels at (111, 27) and (111, 53).
  for (auto [id, y] : {std::pair{WidthSpin, 27}, std::pair{HeightSpin, 53}}) {
    HWND spin = GetDlgItem(dialog, id);
    ASSERT_TRUE(spin) << id;
    char cls[16] = {};
    GetClassNameA(spin, cls, sizeof cls);
    EXPECT_STREQ(cls, "SPIN");
    RECT r;
    GetWindowRect(spin, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 111);
    EXPECT_EQ(r.top, y);
    EXPECT_EQ(r.right - r.left, 15);
    EXPECT_EQ(r.bottom - r.top, 23);
  }

  Press(HelpButtonId);
  EXPECT_EQ(HelpKeysAsked, (Texts{"Control Preferences Dialog"}));
  Press(Ok);
  EXPECT_FALSE(Record().CopyApiHeader);
  EXPECT_FALSE(Record().CopyApiLibrary);
  EXPECT_TRUE(Record().CopyApiUnit);
}

TEST_F(Preferences, CopyBoxesByCompiler) {
  struct Case {
    CompilerKind compiler;
    const char* unitLabel;
    bool headerOn, libraryOn, unitOn;  // enabled
  } cases[] = {
      {CompilerKind::Pascal7, "Copy VBAPI.TPW", false, false, true},
      {CompilerKind::VisualCpp1, "Copy VBAPI.TPW", true, true, false},
      {CompilerKind::BorlandCpp4, "Copy VBAPI.TPW", true, true, false},
  };
  for (const Case& c : cases) {
    NewRun(c.compiler);
    Record().CopyApiLibrary = false;  // the C boxes keep their stored state
    HWND d = Make();
    EXPECT_EQ(GetItemText(d, CopyUnit), c.unitLabel);
    EXPECT_EQ(IsEnabled(d, CopyHeader), c.headerOn);
    EXPECT_EQ(IsEnabled(d, CopyLibrary), c.libraryOn);
    EXPECT_EQ(IsEnabled(d, CopyUnit), c.unitOn);
    EXPECT_EQ(IsDlgButtonChecked(d, CopyHeader), c.headerOn ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, CopyLibrary), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, CopyUnit), c.unitOn ? BST_CHECKED : BST_UNCHECKED);
    SendMessageA(d, WM_COMMAND, Ok, 0);
    EXPECT_EQ(Record().CopyApiHeader, c.headerOn);
    EXPECT_FALSE(Record().CopyApiLibrary);
    EXPECT_EQ(Record().CopyApiUnit, c.unitOn);
    DestroyWindow(d);
  }
}

TEST_F(Preferences, SpinsStepByOneWithinZeroAnd32767) {
  Open();
  Record().DefaultWidth = 2;
  DestroyWindow(dialog);
  dialog = Make();
  Spin(WidthSpin, 2, 5);  // held down at 0
  EXPECT_EQ(Record().DefaultWidth, 0);
  EXPECT_EQ(GetItemText(dialog, Width), "0");
  Spin(HeightSpin, 1, 4);
  EXPECT_EQ(Record().DefaultHeight, 37);
  EXPECT_EQ(GetItemText(dialog, Height), "37");
  Spin(HeightSpin, 0);  // anything but 1 is down
  EXPECT_EQ(Record().DefaultHeight, 36);

  Record().DefaultWidth = 32766;
  Spin(WidthSpin, 1, 3);
  EXPECT_EQ(Record().DefaultWidth, 32767);
  EXPECT_EQ(GetItemText(dialog, Width), "32767");
}

// Enter in a field presses OK, which stores the choices; Enter on the focused Cancel
// presses Cancel.
TEST(PreferencesKeys, EnterPressesOkOrTheFocusedButton) {
  for (bool onCancel : {false, true}) {
    SCOPED_TRACE(onCancel ? "Cancel focused" : "in the width field");
    NewRun(CompilerKind::Delphi);
    Script s;
    OnDialog(s, "Control Preferences", [onCancel](HWND d) {
      SendDlgItemMessageA(d, DefaultProperty, CB_SETCURSEL, 3, 0);
      SetFocus(GetDlgItem(d, onCancel ? IDCANCEL : Width));
      PressKey(VK_RETURN);
    });
    s.Run([] { RunPreferencesDialog(nullptr); });
    ASSERT_EQ(s.Failure(), "");
    EXPECT_EQ(TheDescription().CurrentControl->DefaultPropertyIndex, onCancel ? 0 : 3);
  }
}

TEST_F(Preferences, FiveUpsThenCancelKeepTheSizeButNotTheLists) {
  Open();
  Spin(WidthSpin, 1, 5);
  Choose(DefaultProperty, 3);
  ClickBox(dialog, CopyUnit);
  Press(IDCANCEL);
  EXPECT_EQ(Record().DefaultWidth, 86);
  EXPECT_EQ(Record().DefaultPropertyIndex, 0);
  EXPECT_TRUE(Record().CopyApiUnit);
}

TEST_F(Preferences, DefaultPropertyAndEventStoreTheirPositions) {
  NewRun();
  ControlRecord& c = Record();
  c.EventList.Select(c.EventList.Find("CLICK"));
  c.EventList.Add("Moved", true);
  dialog = Make();
  EXPECT_EQ(ComboTexts(dialog, DefaultEvent), (Texts{"(none)", "CLICK", "Moved"}));
  Choose(DefaultProperty, 2);  // HEIGHT
  Choose(DefaultEvent, 2);     // Moved
  Press(Ok);
  EXPECT_EQ(c.DefaultPropertyIndex, 2);
  EXPECT_EQ(c.DefaultEventIndex, 2);
  DestroyWindow(dialog);

  // A stored position beyond the end shows no choice, and OK stores -1.
  c.SelectedPropertyList.Clear();
  dialog = Make();
  EXPECT_EQ(ComboTexts(dialog, DefaultProperty), (Texts{"(none)"}));
  EXPECT_EQ(SendDlgItemMessageA(dialog, DefaultProperty, CB_GETCURSEL, 0, 0), CB_ERR);
  Press(Ok);
  EXPECT_EQ(c.DefaultPropertyIndex, -1);
  EXPECT_EQ(c.DefaultEventIndex, 2);
}

TEST_F(Preferences, AMouseMoveOverTheDialogStopsASpin) {
  Open();
  HWND spin = GetDlgItem(dialog, WidthSpin);
  SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
  EXPECT_EQ(SpinState, 1);
  SendMessageA(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(150, 150));
  EXPECT_EQ(SpinState, 0);
  // The timer is gone too: no step arrives after the stop.
  int16_t width = Record().DefaultWidth;
  PumpFor(60);
  EXPECT_EQ(Record().DefaultWidth, width);
}

}  // namespace
