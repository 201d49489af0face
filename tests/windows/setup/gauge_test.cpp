// GAUGE.DLL's "Gauge" class on the screen: the sunken bar filled from the left at 0, 50 and
// 100, the percentage in the middle in both colours, and a position change repainting only
// the strip between the old and the new edge and the text.
#include <gtest/gtest.h>

#include "gauge.h"
#include "setup_run.h"
#include "tests/windows/support/pump.h"

namespace {

class GaugeOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = LoadLibraryA(WindowsPath(GAUGE_DLL).c_str());
    ASSERT_NE(library_, nullptr);
    frame_ = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 60,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    gauge_ = CreateWindowA(GaugeClassName, "Meter", WS_CHILD | WS_VISIBLE, 20, 20, 245, 22, frame_,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(gauge_, nullptr);
    SendMessageA(gauge_, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  }
  void TearDown() override {
    if (frame_) DestroyWindow(frame_);
    if (library_) FreeLibrary(library_);
  }
  void Show(int position) {
    SendMessageA(gauge_, GM_SETPOSITION, position, 0);
    UpdateWindow(gauge_);
    PumpFor(200);  // the screen shows what the gauge painted
  }
  // The gauge's pixels, and one of them in gauge coordinates.
  std::vector<COLORREF> Pixels() {
    RECT r;
    GetWindowRect(gauge_, &r);
    width_ = r.right - r.left;
    return CaptureScreen(r);
  }
  COLORREF At(const std::vector<COLORREF>& p, int x, int y) const {
    return p[size_t(y) * width_ + x];
  }
  // Whether a colour appears in columns [x0, x1) of the middle rows.
  bool InMiddle(const std::vector<COLORREF>& p, int x0, int x1, COLORREF c) const {
    for (int y = 6; y < 16; ++y)
      for (int x = x0; x < x1; ++x)
        if (At(p, x, y) == c) return true;
    return false;
  }

  HMODULE library_ = nullptr;
  HWND frame_ = nullptr, gauge_ = nullptr;
  int width_ = 0;
};

TEST_F(GaugeOnScreen, EmptyHalfAndFull) {
  const COLORREF fill = GetSysColor(COLOR_HIGHLIGHT), empty = GetSysColor(COLOR_WINDOW);
  const COLORREF fillText = GetSysColor(COLOR_HIGHLIGHTTEXT),
                 emptyText = GetSysColor(COLOR_WINDOWTEXT);
  // The bar's inside: 2-pixel sunken edge all round.
  const int left = 2, right = 245 - 2, mid = 11;
  Show(0);
  auto p = Pixels();
  EXPECT_EQ(At(p, 0, 0), GetSysColor(COLOR_BTNSHADOW)) << "sunken edge";
  EXPECT_EQ(At(p, 244, 21), GetSysColor(COLOR_BTNHIGHLIGHT)) << "sunken edge";
  EXPECT_EQ(At(p, left + 5, mid), empty);
  EXPECT_EQ(At(p, right - 5, mid), empty);
  EXPECT_TRUE(InMiddle(p, 100, 145, emptyText)) << "0% in the middle";
  EXPECT_EQ(SendMessageA(gauge_, GM_GETPOSITION, 0, 0), 0);

  Show(50);
  p = Pixels();
  int edge = left + (right - left) / 2;
  EXPECT_EQ(At(p, left + 5, mid), fill);
  EXPECT_EQ(At(p, edge - 30, mid), fill);
  EXPECT_EQ(At(p, edge + 30, mid), empty);
  EXPECT_EQ(At(p, right - 5, mid), empty);
  // "50%" crosses the edge: its left part in the highlight's text colour, its right part in
  // the window's.
  EXPECT_TRUE(InMiddle(p, edge - 20, edge, fillText));
  EXPECT_TRUE(InMiddle(p, edge, edge + 20, emptyText));

  Show(100);
  p = Pixels();
  EXPECT_EQ(At(p, left + 5, mid), fill);
  EXPECT_EQ(At(p, right - 5, mid), fill);
  EXPECT_TRUE(InMiddle(p, 100, 145, fillText));
  // (The highlight's text colour may be the window's colour: look beside the text.)
  EXPECT_FALSE(InMiddle(p, left, 100, empty));
  EXPECT_FALSE(InMiddle(p, 145, right, empty));
  SaveScreen("gauge-100");

  Show(250);
  EXPECT_EQ(SendMessageA(gauge_, GM_GETPOSITION, 0, 0), 100) << "clamped";
}

TEST_F(GaugeOnScreen, RepaintsOnlyWhatChanged) {
  Show(50);
  ValidateRect(gauge_, nullptr);
  SendMessageA(gauge_, GM_SETPOSITION, 60, 0);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetUpdateRgn(gauge_, region, FALSE), NULLREGION);
  int x50 = 2 + (241 * 50) / 100, x60 = 2 + (241 * 60) / 100;
  EXPECT_TRUE(PtInRegion(region, (x50 + x60) / 2, 11)) << "the strip between the edges";
  EXPECT_TRUE(PtInRegion(region, 122, 11)) << "the text";
  EXPECT_FALSE(PtInRegion(region, 10, 11)) << "the fill before the old edge stays";
  EXPECT_FALSE(PtInRegion(region, 235, 11)) << "the empty part after the new edge stays";
  DeleteObject(region);
  // The same position again changes nothing.
  UpdateWindow(gauge_);
  SendMessageA(gauge_, GM_SETPOSITION, 60, 0);
  RECT r;
  EXPECT_FALSE(GetUpdateRect(gauge_, &r, FALSE));
}

TEST(GaugeLibrary, ClassComesAndGoesWithTheLibrary) {
  WNDCLASSA wc;
  EXPECT_FALSE(GetClassInfoA(nullptr, GaugeClassName, &wc));
  HMODULE library = LoadLibraryA(WindowsPath(GAUGE_DLL).c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), GaugeClassName, &wc)) << "a global class";
  FreeLibrary(library);
  EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), GaugeClassName, &wc));
}

}  // namespace
