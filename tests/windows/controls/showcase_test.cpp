// A page that uses every control at once, as Quillon's Add and preferences pages do: the tab
// frame over a check list, owner-drawn buttons, a spin stepping an edit field. With
// QUILLON_SHOWCASE_MS set, it stays on the screen that long (for a screenshot).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/owner_draw.h"
#include "controls/spin.h"
#include "controls/tab_frame.h"
#include "controls/face_pictures.h"
#include "test_support.h"

namespace {

constexpr int SpinId = 106;

void AddAll(HWND frame, int tab, HWND dialog, std::initializer_list<int> ids) {
  for (int id : ids) AddTabControl(frame, tab, GetDlgItem(dialog, id));
}

INT_PTR CALLBACK ShowcaseProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND events = GetDlgItem(dialog, 1001);
      const char* names[] = {"Click",   "DblClick", "DragDrop", "DragOver",  "GotFocus",
                             "KeyDown", "KeyPress", "KeyUp",    "LostFocus", "MouseDown"};
      for (const char* name : names) SendMessageA(events, LB_ADDSTRING, 0, LPARAM(name));
      for (int selected : {0, 1, 5}) SendMessageA(events, LB_SETSEL, TRUE, selected);
      HWND custom = GetDlgItem(dialog, 1002);
      for (const char* name : {"Frames", "Interval", "Playing"})
        SendMessageA(custom, LB_ADDSTRING, 0, LPARAM(name));
      SetDlgItemInt(dialog, 104, 100, FALSE);
      RECT edit;
      GetWindowRect(GetDlgItem(dialog, 104), &edit);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&edit), 2);
      CreateWindowExA(0, SpinClassName, "", WS_CHILD | WS_VISIBLE, edit.right + 2, edit.top - 2,
                      SpinWidth, SpinHeight, dialog, HMENU(SpinId), test::Self(), nullptr);
      HWND frame =
          CreateWindowExA(0, TabFrameClassName, "", WS_CHILD | WS_VISIBLE, 0, 5, TabFrameWidth,
                          TabFrameHeight, dialog, HMENU(0), test::Self(), nullptr);
      AddAll(frame, 0, dialog, {102, 1002, 23, 11});
      AddAll(frame, 1, dialog, {101, 1001, 18, 24});
      AddAll(frame, 3, dialog, {105});
      SetFocus(GetDlgItem(dialog, 104));
      return FALSE;
    }
    case WM_DRAWITEM:
      DrawOwnerItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == SpinId) {
        BOOL ok;
        int value = int(GetDlgItemInt(dialog, 104, &ok, FALSE));
        SetDlgItemInt(dialog, 104, lParam == 1 ? value + 1 : value - 1, FALSE);
      }
      return TRUE;
  }
  return FALSE;
}

TEST(Showcase, APageWithEveryControlShowsTheChosenTabAndItsFaces) {
  HWND dialog = CreateDialogParamA(test::Self(), "SHOWCASE", nullptr, ShowcaseProc, 0);
  ASSERT_NE(dialog, nullptr);
  SetWindowPos(dialog, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  test::Pump();
  HWND frame = FindWindowExA(dialog, nullptr, TabFrameClassName, nullptr);
  ASSERT_EQ(CurrentTab(frame), 0);
  SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 10));
  EXPECT_EQ(CurrentTab(frame), 1);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 1001)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1002)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 23)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 18)));

  // The check list marks its selected items, and a selection change draws the mark.
  HWND events = GetDlgItem(dialog, 1001);
  auto mark = [&](int index) {
    RECT item{};
    SendMessageA(events, LB_GETITEMRECT, index, LPARAM(&item));
    return test::WindowPixels(events, 3, item.top, 12, 13);
  };
  const auto tick = test::BitmapPixels(CheckBitmap, 0, 0, 12, 13);
  const std::vector<COLORREF> white(12 * 13, RGB(255, 255, 255));
  EXPECT_EQ(mark(0), tick);
  EXPECT_EQ(mark(5), tick);
  EXPECT_EQ(mark(2), white);
  SendMessageA(events, LB_SETSEL, TRUE, 2);
  SendMessageA(events, LB_SETSEL, FALSE, 0);
  EXPECT_EQ(mark(2), tick);
  EXPECT_EQ(mark(0), white);

  // The buttons show their faces, drawn through the dialog's WM_DRAWITEM.
  HBITMAP face = LoadFacePicture(test::Self(), 1002).Release();
  EXPECT_EQ(test::WindowPixels(GetDlgItem(dialog, 2), 0, 0, FaceWidth, FaceHeight),
            test::BitmapPixels(face, 0, 0, FaceWidth, FaceHeight));
  DeleteObject(face);

  // The spin steps the number.
  HWND spin = GetDlgItem(dialog, SpinId);
  SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
  test::PumpUntil([&] { return GetDlgItemInt(dialog, 104, nullptr, FALSE) >= 103; });
  SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
  EXPECT_GE(GetDlgItemInt(dialog, 104, nullptr, FALSE), 103u);
  SetDlgItemInt(dialog, 104, 120, FALSE);

  if (const char* ms = std::getenv("QUILLON_SHOWCASE_MS")) test::PumpFor(DWORD(std::atoi(ms)));
  SendMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  DestroyWindow(dialog);
  test::Pump();
}

// A live button through its states, drawn by the dialog's WM_DRAWITEM: focus gives the
// focused face, pressing with the focus the pressed one, releasing the focused one again,
// losing the focus the normal one; disabling it changes nothing.
TEST(Showcase, ALiveButtonShowsTheFaceOfItsState) {
  HWND dialog = CreateDialogParamA(test::Self(), "SHOWCASE", nullptr, ShowcaseProc, 0);
  ASSERT_NE(dialog, nullptr);
  SetWindowPos(dialog, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(dialog);
  test::Pump();
  HWND ok = GetDlgItem(dialog, 21);
  auto face = [](int base) {
    HBITMAP bitmap = LoadFacePicture(test::Self(), 21 + base).Release();
    auto pixels = test::BitmapPixels(bitmap, 0, 0, FaceWidth, FaceHeight);
    DeleteObject(bitmap);
    return pixels;
  };
  auto shown = [&] { return test::WindowPixels(ok, 0, 0, FaceWidth, FaceHeight); };
  EXPECT_EQ(shown(), face(NormalFaceBase)) << "at first";
  SetFocus(ok);
  ASSERT_EQ(GetFocus(), ok);
  EXPECT_EQ(shown(), face(FocusedFaceBase)) << "focused";
  SendMessageA(ok, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(shown(), face(PressedFaceBase)) << "pressed with the focus";
  SendMessageA(ok, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(shown(), face(FocusedFaceBase)) << "released, focus kept";
  SetFocus(GetDlgItem(dialog, 104));
  EXPECT_EQ(shown(), face(NormalFaceBase)) << "focus moved away";
  EnableWindow(ok, FALSE);
  InvalidateRect(ok, nullptr, TRUE);
  EXPECT_EQ(shown(), face(NormalFaceBase)) << "disabled";
  DestroyWindow(dialog);
  test::Pump();
}

}  // namespace
