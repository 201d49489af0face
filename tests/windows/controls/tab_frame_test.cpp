// The tab frame in a host window: its first sorting, switching by clicks, WasVisible, and its
// painting.
#include "controls/tab_frame.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "controls/face_pictures.h"
#include "tests/windows/support/pixels.h"
#include "tests/windows/support/pump.h"
#include "tests/windows/support/top_window.h"

namespace {

class TabFrame : public ::testing::Test {
 protected:
  // Controls per tab: tab 0 has a and b, tab 1 has c and d, tab 2 none, tab 3 has e; shared
  // is listed under tabs 0 and 3.
  void SetUp() override {
    host_ = std::make_unique<TopWindow>();
    for (HWND* w : {&a_, &b_, &c_, &d_, &e_, &shared_})
      *w = CreateWindowExA(0, "STATIC", "x", WS_CHILD | WS_VISIBLE, 20, 40, 30, 20, host_->window,
                           nullptr, Self(), nullptr);
    MakeFrame();
    Pump();  // the frame's own posted message sorts the controls
  }
  void TearDown() override { host_.reset(); }  // the frame goes with its lists
  void MakeFrame() {
    frame_ = CreateWindowExA(0, TabFrameClassName, "", WS_CHILD | WS_VISIBLE, 0, 5, TabFrameWidth,
                             TabFrameHeight, host_->window, HMENU(0), Self(), nullptr);
    ASSERT_NE(frame_, nullptr);
    Add(0, a_);
    Add(0, b_);
    Add(0, shared_);
    Add(1, c_);
    Add(1, d_, false);  // kept hidden on the first entry
    Add(3, e_);
    Add(3, shared_);
  }
  void Add(int tab, HWND control, bool shownOnEntry = true) {
    EXPECT_TRUE(AddTabControl(frame_, tab, control, shownOnEntry));
  }
  int CurrentTab() const { return ::CurrentTab(frame_); }
  void FreeTabControls(int tab) { ::FreeTabControls(frame_, tab); }
  void Click(int x, int y) {
    SendMessageA(frame_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(frame_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  static bool Visible(HWND w) { return IsWindowVisible(w) != FALSE; }
  // Ink of the caption of tab i: pixels that are black.
  int CaptionInk(int i) {
    auto pixels = WindowPixels(frame_, i * TabWidth + 4, 3, TabWidth - 8, TabHeight - 4);
    int ink = 0;
    for (COLORREF c : pixels) ink += c == RGB(0, 0, 0);
    return ink;
  }

  std::unique_ptr<TopWindow> host_;
  HWND a_, b_, c_, d_, e_, shared_, frame_ = nullptr;
};

TEST_F(TabFrame, TheFirstSortingShowsOnlyTheCurrentTabsControls) {
  EXPECT_EQ(CurrentTab(), 0);
  EXPECT_TRUE(Visible(a_));
  EXPECT_TRUE(Visible(b_));
  EXPECT_FALSE(Visible(c_));
  EXPECT_FALSE(Visible(d_));
  EXPECT_FALSE(Visible(e_));
  // Listed under the current tab and another: hidden by the other.
  EXPECT_FALSE(Visible(shared_));
}

TEST_F(TabFrame, AClickChoosesTheTabUnderItInTheTabRowOnly) {
  struct Case {
    int from, x, y, expected;
    const char* what;
  };
  const Case cases[] = {
      {2, 106, 0, 0, "x 106 is the first tab's last column"},
      {0, 107, 0, 1, "x 107 is the second tab"},
      {0, 427, 22, 3, "x 427 is the last tab"},
      {0, 200, 23, 0, "y 23 is below the tab row"},
      {1, 300, 40, 1, "inside the frame"},
      {3, 330, 10, 3, "the current tab"},
  };
  for (const Case& c : cases) {
    Click(c.from * TabWidth + 50, 5);
    ASSERT_EQ(CurrentTab(), c.from) << c.what;
    Click(c.x, c.y);
    EXPECT_EQ(CurrentTab(), c.expected) << c.what;
  }
}

TEST_F(TabFrame, ClickingTheCurrentTabOrBelowTheRowChangesNoControl) {
  ShowWindow(c_, SW_SHOW);  // not on the current tab, shown by the owner
  Click(50, 5);
  Click(200, 23);
  EXPECT_TRUE(Visible(a_));
  EXPECT_TRUE(Visible(c_));
}

TEST_F(TabFrame, SwitchingHidesTheOldTabAndShowsWhatWasVisibleOnTheNew) {
  Click(107, 5);
  EXPECT_FALSE(Visible(a_));
  EXPECT_FALSE(Visible(b_));
  EXPECT_TRUE(Visible(c_));
  EXPECT_FALSE(Visible(d_)) << "the owner's WasVisible 0 keeps it hidden on first entry";
  Click(3 * TabWidth + 5, 5);
  EXPECT_FALSE(Visible(c_));
  EXPECT_TRUE(Visible(e_));
  EXPECT_TRUE(Visible(shared_)) << "shown again on a tab it belongs to";
}

TEST_F(TabFrame, AControlTheOwnerHidOnItsTabStaysHiddenOnReturn) {
  ShowWindow(b_, SW_HIDE);
  Click(107, 5);
  Click(0, 5);
  EXPECT_TRUE(Visible(a_));
  EXPECT_FALSE(Visible(b_));
  // And one the owner showed on tab 1 is visible when tab 1 comes back.
  Click(107, 5);
  ShowWindow(d_, SW_SHOW);
  Click(0, 5);
  Click(107, 5);
  EXPECT_TRUE(Visible(d_));
}

TEST_F(TabFrame, ATabWithAnEmptyListShowsNothing) {
  Click(2 * TabWidth + 20, 5);
  EXPECT_EQ(CurrentTab(), 2);
  for (HWND w : {a_, b_, c_, d_, e_, shared_}) EXPECT_FALSE(Visible(w));
}

TEST_F(TabFrame, FreeingATabEmptiesItsList) {
  FreeTabControls(1);
  Click(107, 5);
  EXPECT_FALSE(Visible(a_));
  EXPECT_FALSE(Visible(c_)) << "no longer managed: stays as it was (hidden)";
  EXPECT_FALSE(AddTabControl(frame_, 4, a_));
  EXPECT_FALSE(AddTabControl(frame_, -1, a_));
}

TEST_F(TabFrame, AFreedListTakesNewControlsFromItsStart) {
  FreeTabControls(1);
  Add(1, d_);
  Add(1, c_);
  Click(0, 5);
  Click(107, 5);
  EXPECT_TRUE(Visible(d_)) << "a new node is visible on entry, whatever the freed one said";
  EXPECT_TRUE(Visible(c_)) << "and the second one follows it";
  Click(0, 5);
  EXPECT_FALSE(Visible(d_));
  EXPECT_FALSE(Visible(c_));
}

TEST_F(TabFrame, ANewFrameSortsOnceItsOwnerIsDoneAndDrawsItsPicturesAgain) {
  Click(107, 5);
  DestroyWindow(frame_);  // frees the tab picture and the lists
  for (HWND w : {a_, b_, c_, d_, e_, shared_}) ShowWindow(w, SW_SHOW);
  MakeFrame();
  EXPECT_EQ(CurrentTab(), 0) << "a new frame starts on the first tab";
  // The owner may still be initialising: nothing is hidden until the posted sorting.
  for (HWND w : {a_, b_, c_, d_, e_, shared_}) EXPECT_TRUE(Visible(w));
  Pump();
  EXPECT_TRUE(Visible(a_));
  EXPECT_TRUE(Visible(b_));
  for (HWND w : {c_, d_, e_, shared_}) EXPECT_FALSE(Visible(w));
  EXPECT_EQ(WindowPixels(frame_, 50, 1, 1, 1)[0], RGB(255, 255, 255))
      << "the raised tab of the current page";
}

// Each frame has its own tabs: a second frame, with its own controls, switches without
// touching the first frame's current tab or controls.
TEST_F(TabFrame, TwoFramesKeepTheirOwnTabsAndControls) {
  TopWindow other;
  HWND mine = CreateWindowExA(0, "STATIC", "x", WS_CHILD | WS_VISIBLE, 20, 40, 30, 20, other.window,
                              nullptr, Self(), nullptr);
  HWND second =
      CreateWindowExA(0, TabFrameClassName, "", WS_CHILD | WS_VISIBLE, 0, 5, TabFrameWidth,
                      TabFrameHeight, other.window, HMENU(0), Self(), nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(AddTabControl(second, 2, mine));
  Pump();
  EXPECT_FALSE(Visible(mine)) << "not on the second frame's current tab";
  SendMessageA(second, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 * TabWidth + 5, 5));
  EXPECT_EQ(::CurrentTab(second), 2);
  EXPECT_TRUE(Visible(mine));
  EXPECT_EQ(CurrentTab(), 0);
  EXPECT_TRUE(Visible(a_));
  EXPECT_FALSE(Visible(c_));
}

// The tab row where no caption is: the pictures 106 pixels apart, each drawn over the last
// column of the one before, the raised half for the current tab and the lower half for the
// others.
TEST_F(TabFrame, TheTabPicturesStandOnePixelOverlappedFromTheLeft) {
  for (HWND w : {a_, b_, shared_}) ShowWindow(w, SW_HIDE);
  HBITMAP picture = LoadFacePicture(Self(), "UP_DOWN").Release();
  ASSERT_NE(picture, nullptr);
  const auto halves = BitmapPixels(picture, 0, 0, 2 * TabWidth, TabHeight);
  DeleteObject(picture);
  constexpr int Rows = 19;  // above the frame's side edges, which start at y 19
  for (int current : {0, 2}) {
    Click(current * TabWidth + 50, 5);
    ASSERT_EQ(CurrentTab(), current);
    InvalidateRect(frame_, nullptr, FALSE);
    constexpr int RowEnd = TabCount * (TabWidth - 1) + 1;  // 425: right of it the owner shows
    std::vector<COLORREF> expected(TabFrameWidth * Rows, RGB(255, 255, 255));
    for (int i = 0; i < TabCount; ++i)
      for (int y = 0; y < Rows; ++y)
        for (int x = 0; x < TabWidth; ++x)
          expected[y * TabFrameWidth + i * (TabWidth - 1) + x] =
              halves[y * 2 * TabWidth + (i == current ? 0 : TabWidth) + x];
    const auto shown = WindowPixels(frame_, 0, 0, TabFrameWidth, Rows);
    int differences = 0;
    for (int y = 0; y < Rows; ++y)
      for (int x = 0; x < RowEnd; ++x) {
        // Caption cells: rows 4 and below, away from the cells' edges.
        int column = x % TabWidth;
        if (y >= 4 && column >= 12 && column < TabWidth - 12) continue;
        if (shown[y * TabFrameWidth + x] != expected[y * TabFrameWidth + x]) {
          if (++differences <= 5)
            ADD_FAILURE() << "current " << current << ": (" << x << ", " << y << ")";
        }
      }
    EXPECT_EQ(differences, 0) << "current " << current;
  }
}

// Each caption is written white, then black one pixel higher (and from a cell one pixel
// wider to the left): every white pixel left in a caption sits just below a black one.
TEST_F(TabFrame, CaptionsAreEngraved) {
  for (int i = 0; i < TabCount; ++i) {
    const int left = i * TabWidth + 12, top = 4, width = TabWidth - 24, height = TabHeight - 5;
    auto pixels = WindowPixels(frame_, left, top, width, height);
    auto at = [&](int x, int y) { return pixels[y * width + x]; };
    int white = 0;
    // Rows 4 to 21: the lower tabs have white edges at rows 3 and 22.
    for (int y = 1; y < height; ++y)
      for (int x = 1; x < width; ++x) {
        if (at(x, y) != RGB(255, 255, 255)) continue;
        ++white;
        EXPECT_TRUE(at(x, y - 1) == RGB(0, 0, 0) || at(x - 1, y - 1) == RGB(0, 0, 0))
            << "tab " << i << ": white at (" << left + x << ", " << top + y << ")";
      }
    EXPECT_GT(white, 5) << "tab " << i << " has its white copy";
  }
}

TEST_F(TabFrame, ItPaintsTabsCaptionsAndFrameLinesAndLetsTheOwnerShowThrough) {
  for (HWND w : {a_, b_, shared_}) ShowWindow(w, SW_HIDE);
  InvalidateRect(frame_, nullptr, FALSE);
  auto px = [&](int x, int y) { return WindowPixels(frame_, x, y, 1, 1)[0]; };
  // The lines are the scheme's 3-D colours: black, white and grey in the classic scheme.
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW), light = GetSysColor(COLOR_3DHILIGHT),
                 shadow = GetSysColor(COLOR_3DSHADOW);
  EXPECT_EQ(px(0, 100), dark) << "dark left edge";
  EXPECT_EQ(px(2, 100), light) << "light inner left edge";
  EXPECT_EQ(px(3, 100), light) << "two pixels wide";
  EXPECT_EQ(px(200, 217), shadow) << "shadow inner bottom edge";
  EXPECT_EQ(px(423, 100), shadow) << "shadow inner right edge";
  EXPECT_EQ(px(424, 100), dark) << "dark right edge";
  EXPECT_EQ(px(200, 218), dark) << "dark bottom edge";
  EXPECT_EQ(px(200, 100), RGB(255, 255, 255)) << "the host's white shows through";
  // The current tab's picture is the raised one: its top edge at y 1 is white; the other
  // tabs are lower, with the picture's face there, in the scheme's face colour.
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  EXPECT_EQ(px(50, 1), RGB(255, 255, 255));
  EXPECT_EQ(px(150, 1), face);
  int bold = CaptionInk(0), normal = CaptionInk(1);
  EXPECT_GT(normal, 10) << "a caption is drawn";
  Click(107, 5);
  Pump();
  EXPECT_EQ(px(150, 1), RGB(255, 255, 255));
  EXPECT_EQ(px(50, 1), face);
  EXPECT_GT(bold, normal) << "the current tab's caption is bold";
  EXPECT_GT(CaptionInk(1), CaptionInk(0));
}

// Told of a new colour scheme, the frame draws its lines and its tab pictures in the new
// colours at once; afterwards the scheme before is back.
TEST_F(TabFrame, ANewColourSchemeRedrawsLinesAndPicturesInItsColours) {
  for (HWND w : {a_, b_, shared_}) ShowWindow(w, SW_HIDE);
  constexpr int Elements[] = {COLOR_3DFACE, COLOR_3DSHADOW, COLOR_3DDKSHADOW, COLOR_3DHILIGHT};
  const COLORREF scheme[] = {RGB(200, 170, 120), RGB(120, 90, 50), RGB(60, 40, 20),
                             RGB(250, 240, 220)};
  COLORREF before[4];
  for (int i = 0; i < 4; ++i) before[i] = GetSysColor(Elements[i]);
  SetSysColors(4, Elements, scheme);
  SendMessageA(frame_, WM_SYSCOLORCHANGE, 0, 0);
  Pump();
  auto px = [&](int x, int y) { return WindowPixels(frame_, x, y, 1, 1)[0]; };
  const COLORREF face = px(150, 1), dark = px(0, 100), light = px(2, 100), shadow = px(423, 100);
  SetSysColors(4, Elements, before);
  SendMessageA(frame_, WM_SYSCOLORCHANGE, 0, 0);
  Pump();
  EXPECT_EQ(face, scheme[0]) << "the lower tab's face";
  EXPECT_EQ(shadow, scheme[1]);
  EXPECT_EQ(dark, scheme[2]);
  EXPECT_EQ(light, scheme[3]);
  EXPECT_EQ(px(150, 1), GetSysColor(COLOR_3DFACE)) << "back in the scheme before";
}

}  // namespace
