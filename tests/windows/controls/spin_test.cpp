// The spin in a host window: which arrow a press holds, the stream of WM_COMMAND at timer
// ticks, dragging, SPIN_STOP and the disabled picture.
#include "controls/spin.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "tests/windows/support/pixels.h"
#include "tests/windows/support/pump.h"
#include "tests/windows/support/top_window.h"

namespace {

constexpr int SpinId = 77;

class Spin : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<TopWindow>(100, 60);
    spin_ = CreateWindowExA(0, SpinClassName, "", WS_CHILD | WS_VISIBLE, 10, 10, SpinWidth,
                            SpinHeight, host_->window, HMENU(SpinId), Self(), nullptr);
    ASSERT_NE(spin_, nullptr);
    Pump();
  }
  void TearDown() override {
    SendMessageA(spin_, SPIN_STOP, 0, 0);
    EnableWindow(spin_, TRUE);
    host_.reset();
  }
  void Press(int y, WPARAM keys = MK_LBUTTON) {
    SendMessageA(spin_, WM_LBUTTONDOWN, keys, MAKELPARAM(5, y));
  }
  void Move(int y, WPARAM keys) { SendMessageA(spin_, WM_MOUSEMOVE, keys, MAKELPARAM(5, y)); }
  void Release(int y) { SendMessageA(spin_, WM_LBUTTONUP, 0, MAKELPARAM(5, y)); }
  bool WaitForCommands(size_t n) {
    return PumpUntil([&] { return host_->commands.size() >= n; });
  }
  std::vector<COLORREF> Shown() { return WindowPixels(spin_, 0, 0, SpinWidth, SpinHeight); }
  static std::vector<COLORREF> Image(int state) {
    return BitmapPixels(SpinBitmap, SpinWidth * state, 0, SpinWidth, SpinHeight);
  }

  std::unique_ptr<TopWindow> host_;
  HWND spin_ = nullptr;
};

TEST_F(Spin, APressAtNineHoldsUpAndAtTenHoldsDown) {
  struct Case {
    int y;
    BYTE state;
  };
  for (Case c : {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{22, 2}}) {
    Press(c.y);
    EXPECT_EQ(SpinState, c.state) << c.y;
    EXPECT_EQ(Shown(), Image(c.state)) << c.y;
    Release(c.y);
    EXPECT_EQ(SpinState, 0);
    EXPECT_EQ(Shown(), Image(0));
  }
}

TEST_F(Spin, HoldingAnArrowNotifiesAtEveryTickAndNotBefore) {
  Press(4);
  EXPECT_TRUE(host_->commands.empty()) << "nothing before the first tick";
  // Dispatch by hand, counting the spin's ticks: one notification follows each.
  int ticks = 0;
  DWORD start = GetTickCount();
  while (ticks < 5 && GetTickCount() - start < 3000) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      continue;
    }
    bool tick = msg.message == WM_TIMER && msg.hwnd == spin_ && msg.wParam == SpinTimerId;
    size_t before = host_->commands.size();
    DispatchMessageA(&msg);
    if (tick) {
      ++ticks;
      EXPECT_EQ(host_->commands.size(), before + 1) << "tick " << ticks;
    } else {
      EXPECT_EQ(host_->commands.size(), before) << "a notification without a tick";
    }
  }
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(host_->commands.size(), 5u);
  for (auto [wParam, lParam] : host_->commands) {
    EXPECT_EQ(LOWORD(wParam), SpinId);
    EXPECT_EQ(lParam, 1);
  }
  Release(4);
  size_t seen = host_->commands.size();
  PumpFor(150);
  EXPECT_EQ(host_->commands.size(), seen) << "the release ends the repeat";
  Press(15);
  ASSERT_TRUE(WaitForCommands(seen + 2));
  EXPECT_EQ(host_->commands.back().second, 2);
}

TEST_F(Spin, DraggingAcrossTheMiddleSwitchesArrowsWithTheLeftButtonAlone) {
  Press(3);
  ASSERT_TRUE(WaitForCommands(1));
  Move(15, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(SpinState, 1) << "Shift with the button does not switch";
  Move(15, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(SpinState, 1) << "Ctrl with the button does not switch";
  Move(15, MK_LBUTTON);
  EXPECT_EQ(SpinState, 2);
  EXPECT_EQ(Shown(), Image(2));
  host_->commands.clear();
  ASSERT_TRUE(WaitForCommands(2));
  for (auto [wParam, lParam] : host_->commands) EXPECT_EQ(lParam, 2);
  Move(9, MK_LBUTTON);
  EXPECT_EQ(SpinState, 1);
}

TEST_F(Spin, AMoveWithoutAPressDoesNothing) {
  Move(15, MK_LBUTTON);
  EXPECT_EQ(SpinState, 0);
  PumpFor(50);
  EXPECT_TRUE(host_->commands.empty());
}

TEST_F(Spin, SpinStopEndsARepeatTheSpinDidNotSeeEnd) {
  Press(15);
  ASSERT_TRUE(WaitForCommands(1));
  SendMessageA(spin_, SPIN_STOP, 0, 0);
  EXPECT_EQ(SpinState, 0);
  size_t seen = host_->commands.size();
  PumpFor(150);
  EXPECT_EQ(host_->commands.size(), seen);
  EXPECT_EQ(Shown(), Image(0));
}

TEST_F(Spin, ADisabledSpinShowsTheHatchedPictureAndSpinStopKeepsIt) {
  EnableWindow(spin_, FALSE);
  EXPECT_EQ(SpinState, 3);
  EXPECT_EQ(Shown(), Image(3));
  SendMessageA(spin_, SPIN_STOP, 0, 0);
  EXPECT_EQ(SpinState, 3);
  EXPECT_EQ(Shown(), Image(3));
  EnableWindow(spin_, TRUE);
  EXPECT_EQ(SpinState, 0);
  EXPECT_EQ(Shown(), Image(0));
}

}  // namespace
