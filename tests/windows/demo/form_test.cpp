// The form in design mode: instances selected, moved, resized and deleted by mouse and keys,
// through the system's hit testing with the real mouse, and the keys of every part through
// the program's own message loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "container_test.h"

namespace demo_test {
namespace {

using namespace gizmo;

// Design mode: selection by a click, moving and resizing by mouse and keys, each through the
// control's Left, Top, Width and Height; Delete removes it.
TEST_F(DemoTest, InstancesAreSelectedMovedResizedAndDeleted) {
  Instance* a = container_->Insert(gizmo_);
  Instance* b = container_->Insert(gizmo_);
  ASSERT_TRUE(a && b);
  RECT ra = PlaceOn(Form(), a);
  // The mouse never reaches a control in design mode: it passes through to the form.
  EXPECT_EQ(SendMessageA(a->Window(), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  MouseOnForm(WM_LBUTTONDOWN, ra.left + 5, ra.top + 5, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, ra.left + 5, ra.top + 5);
  EXPECT_EQ(container_->TheForm().Selected(), a);
  EXPECT_EQ(container_->Sheet().Shown(), a);

  // A drag moves it.
  int from = log_->count;
  MouseOnForm(WM_LBUTTONDOWN, ra.left + 5, ra.top + 5, MK_LBUTTON);
  MouseOnForm(WM_MOUSEMOVE, ra.left + 45, ra.top + 25, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, ra.left + 45, ra.top + 25);
  RECT moved = PlaceOn(Form(), a);
  EXPECT_EQ(moved.left, ra.left + 40);
  EXPECT_EQ(moved.top, ra.top + 20);
  std::vector<std::pair<int, LONG>> set = SetSince(from);
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0], std::make_pair(int(IPROP_LEFT), LONG(ra.left + 40)));
  EXPECT_EQ(set[1], std::make_pair(int(IPROP_TOP), LONG(ra.top + 20)));
  EXPECT_EQ(RowOf(Rows(), "Left"), std::to_string(ra.left + 40));

  // The bottom right handle resizes it.
  MouseOnForm(WM_LBUTTONDOWN, moved.right + 2, moved.bottom + 2, MK_LBUTTON);
  MouseOnForm(WM_MOUSEMOVE, moved.right + 12, moved.bottom - 8, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, moved.right + 12, moved.bottom - 8);
  RECT sized = PlaceOn(Form(), a);
  EXPECT_EQ(sized.left, moved.left);
  EXPECT_EQ(sized.right - sized.left, moved.right - moved.left + 10);
  EXPECT_EQ(sized.bottom - sized.top, moved.bottom - moved.top - 10);

  // Keys: arrows move by a pixel, with Shift they resize, Tab goes to the next instance.
  SendMessageA(Form(), WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageA(Form(), WM_KEYDOWN, VK_DOWN, 0);
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(Form(), WM_KEYDOWN, VK_RIGHT, 0);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  RECT keyed = PlaceOn(Form(), a);
  EXPECT_EQ(keyed.left, sized.left + 1);
  EXPECT_EQ(keyed.top, sized.top + 1);
  EXPECT_EQ(keyed.right - keyed.left, sized.right - sized.left + 1);
  SendMessageA(Form(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(container_->TheForm().Selected(), b);

  // A click on the bare form selects nothing; Delete removes the selected one.
  MouseOnForm(WM_LBUTTONDOWN, 600, 400, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, 600, 400);
  EXPECT_EQ(container_->TheForm().Selected(), nullptr);
  EXPECT_EQ(container_->Sheet().Shown(), nullptr);
  container_->TheForm().Select(b);
  HWND gone = b->Window();
  SendMessageA(Form(), WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_FALSE(IsWindow(gone));
  ASSERT_EQ(container_->TheForm().Instances().size(), 1u);
  EXPECT_EQ(container_->TheForm().Selected(), a);
}

// The real mouse, through the system's hit testing: in design mode a click on an instance
// is the form's (the control never sees it) and a drag moves it; in run mode the click is
// the control's.
TEST_F(DemoTest, RealMouseSelectsAndDragsInDesignAndClicksInRun) {
  Instance* a = container_->Insert(gizmo_);
  Instance* b = container_->Insert(gizmo_);
  ASSERT_TRUE(a && b);
  SetForegroundWindow(container_->Frame());
  PumpFor(50);
  auto centre = [](HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  auto input = [&](POINT at, DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
    PumpFor(30);
  };
  ASSERT_EQ(container_->TheForm().Selected(), b);
  POINT p = centre(a->Window());
  input(p, MOUSEEVENTF_LEFTDOWN);
  input(p, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(container_->TheForm().Selected(), a);
  RECT before = PlaceOn(Form(), a);
  input(p, MOUSEEVENTF_LEFTDOWN);
  input(POINT{p.x + 20, p.y + 10}, 0);
  input(POINT{p.x + 30, p.y + 15}, 0);
  input(POINT{p.x + 30, p.y + 15}, MOUSEEVENTF_LEFTUP);
  RECT after = PlaceOn(Form(), a);
  EXPECT_EQ(after.left, before.left + 30);
  EXPECT_EQ(after.top, before.top + 15);
  EXPECT_EQ(container_->Log().Count(), 0);

  container_->Start();
  PumpFor(50);
  Instance* runB = container_->TheForm().FindByName("Gizmo2");
  ASSERT_NE(runB, nullptr);
  container_->Log().Clear();
  RECT rb;
  GetWindowRect(runB->Window(), &rb);
  p = POINT{rb.right - 4, rb.bottom - 4};  // clear of Gizmo1, which the drag moved over it
  input(p, MOUSEEVENTF_LEFTDOWN);
  input(p, MOUSEEVENTF_LEFTUP);
  std::vector<std::string> lines = LogLines();
  std::string all;
  for (auto& l : lines) all += l + "\n";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Gizmo2_Click"), lines.end()) << all;
  container_->End();
}

// The keys reach each part through the program's own message loop: F5 runs and ends, F4
// goes to the sheet, Enter in the sheet's edit sets the value, Tab and Delete on the form.
TEST_F(DemoTest, KeysWorkThroughTheMessageLoop) {
  Instance* a = container_->Insert(gizmo_);
  Instance* b = container_->Insert(gizmo_);
  ASSERT_TRUE(a && b);
  SetForegroundWindow(container_->Frame());
  auto press = [&](HWND to, UINT key) {
    PostMessageA(to, WM_KEYDOWN, key, 0);
    PostMessageA(to, WM_KEYUP, key, 0xC0000000);
    MSG msg;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 100)
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!container_->TranslateAccelerator(&msg)) {
          TranslateMessage(&msg);
          DispatchMessageA(&msg);
        }
  };
  SetFocus(Form());
  press(Form(), VK_F5);
  EXPECT_TRUE(container_->Running());
  press(GetFocus(), VK_F5);
  EXPECT_FALSE(container_->Running());
  press(GetFocus(), VK_F4);
  EXPECT_EQ(GetFocus(), SheetItem(demo::PropertySheet::kListId));
  ASSERT_TRUE(container_->Sheet().ChooseProperty("Speed"));
  HWND edit = SheetItem(demo::PropertySheet::kEditId);
  SetFocus(edit);
  SetWindowTextA(edit, "31");
  press(edit, VK_RETURN);
  EXPECT_EQ(RowOf(Rows(), "Speed"), "31");
  EXPECT_EQ(GetFocus(), edit);  // Enter set the value and left the focus where it was
  press(edit, VK_F6);
  EXPECT_EQ(GetFocus(), Form());
  Instance* before = container_->TheForm().Selected();
  press(Form(), VK_TAB);
  EXPECT_NE(container_->TheForm().Selected(), before);
  press(Form(), VK_DELETE);
  EXPECT_EQ(container_->TheForm().Instances().size(), 1u);
}

}  // namespace
}  // namespace demo_test
