// A page that uses every control at once, as Quillon's Add and preferences pages do: the tab
// frame over a check list, owner-drawn buttons, a spin stepping an edit field. With
// QUILLON_SHOWCASE_MS set, it stays on the screen that long (for a screenshot).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/face_pictures.h"
#include "controls/owner_draw.h"
#include "controls/spin.h"
#include "controls/tab_frame.h"
#include "controls_test_ids.h"
#include "tests/windows/support/pixels.h"
#include "tests/windows/support/pump.h"
#include "tests/windows/support/top_window.h"

namespace {

void AddAll(HWND frame, int tab, HWND dialog, std::initializer_list<int> ids) {
  for (int id : ids) AddTabControl(frame, tab, GetDlgItem(dialog, id));
}

INT_PTR CALLBACK ShowcaseProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND events = GetDlgItem(dialog, SHOWCASE_EVENTS);
      const char* names[] = {"Click",   "DblClick", "DragDrop", "DragOver",  "GotFocus",
                             "KeyDown", "KeyPress", "KeyUp",    "LostFocus", "MouseDown"};
      for (const char* name : names) SendMessageA(events, LB_ADDSTRING, 0, LPARAM(name));
      for (int selected : {0, 1, 5}) SendMessageA(events, LB_SETSEL, TRUE, selected);
      HWND custom = GetDlgItem(dialog, SHOWCASE_CUSTOM);
      for (const char* name : {"Frames", "Interval", "Playing"})
        SendMessageA(custom, LB_ADDSTRING, 0, LPARAM(name));
      SetDlgItemInt(dialog, SHOWCASE_WIDTH, 100, FALSE);
      RECT edit;
      GetWindowRect(GetDlgItem(dialog, SHOWCASE_WIDTH), &edit);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&edit), 2);
      CreateWindowExA(0, SpinClassName, "", WS_CHILD | WS_VISIBLE, edit.right + 2, edit.top - 2,
                      SpinWidth, SpinHeight, dialog, HMENU(SHOWCASE_SPIN), Self(), nullptr);
      HWND frame =
          CreateWindowExA(0, TabFrameClassName, "", WS_CHILD | WS_VISIBLE, 0, 5, TabFrameWidth,
                          TabFrameHeight, dialog, HMENU(0), Self(), nullptr);
      AddAll(frame, 0, dialog,
             {SHOWCASE_CUSTOM_LABEL, SHOWCASE_CUSTOM, SHOWCASE_ADD, SHOWCASE_DELETE});
      AddAll(frame, 1, dialog,
             {SHOWCASE_EVENTS_LABEL, SHOWCASE_EVENTS, SHOWCASE_PREFERENCES, SHOWCASE_CHANGE});
      AddAll(frame, 3, dialog, {SHOWCASE_MESSAGES});
      SetFocus(GetDlgItem(dialog, SHOWCASE_WIDTH));
      return FALSE;
    }
    case WM_DRAWITEM:
      DrawOwnerItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == SHOWCASE_SPIN) {
        BOOL ok;
        int value = int(GetDlgItemInt(dialog, SHOWCASE_WIDTH, &ok, FALSE));
        SetDlgItemInt(dialog, SHOWCASE_WIDTH, lParam == 1 ? value + 1 : value - 1, FALSE);
      }
      return TRUE;
  }
  return FALSE;
}

TEST(Showcase, APageWithEveryControlShowsTheChosenTabAndItsFaces) {
  HWND dialog = CreateDialogParamA(Self(), "SHOWCASE", nullptr, ShowcaseProc, 0);
  ASSERT_NE(dialog, nullptr);
  SetWindowPos(dialog, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  Pump();
  HWND frame = FindWindowExA(dialog, nullptr, TabFrameClassName, nullptr);
  ASSERT_EQ(CurrentTab(frame), 0);
  SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 10));
  EXPECT_EQ(CurrentTab(frame), 1);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, SHOWCASE_EVENTS)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, SHOWCASE_CUSTOM)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, SHOWCASE_ADD)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, SHOWCASE_PREFERENCES)));

  // The check list marks its selected items, and a selection change draws the mark.
  HWND events = GetDlgItem(dialog, SHOWCASE_EVENTS);
  auto mark = [&](int index) {
    RECT item{};
    SendMessageA(events, LB_GETITEMRECT, index, LPARAM(&item));
    return WindowPixels(events, 3, item.top, 12, 13);
  };
  const auto tick = BitmapPixels(CheckBitmap, 0, 0, 12, 13);
  const std::vector<COLORREF> white(12 * 13, RGB(255, 255, 255));
  EXPECT_EQ(mark(0), tick);
  EXPECT_EQ(mark(5), tick);
  EXPECT_EQ(mark(2), white);
  SendMessageA(events, LB_SETSEL, TRUE, 2);
  SendMessageA(events, LB_SETSEL, FALSE, 0);
  EXPECT_EQ(mark(2), tick);
  EXPECT_EQ(mark(0), white);

  // The buttons show their faces, drawn through the dialog's WM_DRAWITEM.
  HBITMAP face = LoadFacePicture(Self(), NormalFaceBase + SHOWCASE_CANCEL).Release();
  EXPECT_EQ(WindowPixels(GetDlgItem(dialog, SHOWCASE_CANCEL), 0, 0, FaceWidth, FaceHeight),
            BitmapPixels(face, 0, 0, FaceWidth, FaceHeight));
  DeleteObject(face);

  // The spin steps the number.
  HWND spin = GetDlgItem(dialog, SHOWCASE_SPIN);
  SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
  PumpUntil([&] { return GetDlgItemInt(dialog, SHOWCASE_WIDTH, nullptr, FALSE) >= 103; });
  SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
  EXPECT_GE(GetDlgItemInt(dialog, SHOWCASE_WIDTH, nullptr, FALSE), 103u);
  SetDlgItemInt(dialog, SHOWCASE_WIDTH, 120, FALSE);

  if (const char* ms = std::getenv("QUILLON_SHOWCASE_MS")) PumpFor(DWORD(std::atoi(ms)));
  SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  DestroyWindow(dialog);
  Pump();
}

// A live button through its states, drawn by the dialog's WM_DRAWITEM: focus gives the
// focused face, pressing with the focus the pressed one, releasing the focused one again,
// losing the focus the normal one; disabling it changes nothing.
TEST(Showcase, ALiveButtonShowsTheFaceOfItsState) {
  HWND dialog = CreateDialogParamA(Self(), "SHOWCASE", nullptr, ShowcaseProc, 0);
  ASSERT_NE(dialog, nullptr);
  SetWindowPos(dialog, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(dialog);
  Pump();
  HWND ok = GetDlgItem(dialog, SHOWCASE_OK);
  auto face = [](int base) {
    HBITMAP bitmap = LoadFacePicture(Self(), SHOWCASE_OK + base).Release();
    auto pixels = BitmapPixels(bitmap, 0, 0, FaceWidth, FaceHeight);
    DeleteObject(bitmap);
    return pixels;
  };
  auto shown = [&] { return WindowPixels(ok, 0, 0, FaceWidth, FaceHeight); };
  EXPECT_EQ(shown(), face(NormalFaceBase)) << "at first";
  SetFocus(ok);
  ASSERT_EQ(GetFocus(), ok);
  EXPECT_EQ(shown(), face(FocusedFaceBase)) << "focused";
  SendMessageA(ok, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(shown(), face(PressedFaceBase)) << "pressed with the focus";
  SendMessageA(ok, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(shown(), face(FocusedFaceBase)) << "released, focus kept";
  SetFocus(GetDlgItem(dialog, SHOWCASE_WIDTH));
  EXPECT_EQ(shown(), face(NormalFaceBase)) << "focus moved away";
  EnableWindow(ok, FALSE);
  InvalidateRect(ok, nullptr, TRUE);
  EXPECT_EQ(shown(), face(NormalFaceBase)) << "disabled";
  DestroyWindow(dialog);
  Pump();
}

}  // namespace
