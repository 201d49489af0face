// TAPESTRY.VBX and TAPESTRY.DLL on the same cases, with the same pixels: the tiles from the
// top left corner, clipped at the edges; BeginPaint before the painting and EndPaint after
// it, in run mode only; a new picture repaints with erasing.
#include "samples_test.h"

namespace samples {
namespace {

enum { IPROP_Picture = 10, IEVENT_BeginPaint = 0, IEVENT_EndPaint = 3 };
const COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

COLORREF Shade(int x, int y) { return RGB(20 + x * 4, 30 + y * 5, 120); }

// The control's tile copies, watched at its import of BitBlt.
struct Blit {
  int x, y, w, h, sx, sy;
};
std::vector<Blit> g_blits;
using BitBltProc = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, DWORD);
BitBltProc g_bitBlt = nullptr;

BOOL WINAPI WatchedBitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  g_blits.push_back({x, y, w, h, sx, sy});
  return g_bitBlt(dst, x, y, w, h, src, sx, sy, rop);
}

class TapestryTest : public SampleTest, public ::testing::WithParamInterface<const char*> {
 protected:
  TapestryTest() : SampleTest(GetParam()) {}

  void SetUp() override {
    SampleTest::SetUp();
    g_bitBlt = reinterpret_cast<BitBltProc>(
        PatchImport(lib_, "gdi32.dll", "BitBlt", reinterpret_cast<void*>(WatchedBitBlt)));
    ASSERT_NE(g_bitBlt, nullptr);
  }

  HCTL MakeWithPicture(int cx, int cy, int pw, int ph) {
    HCTL hctl = Make(10, 10, cx, cy);
    EXPECT_EQ(VBSetControlProperty(hctl, IPROP_Picture, MakePicture(pw, ph, Shade)), 0);
    PixelAt(Hwnd(hctl), 0, 0);
    g_blits.clear();
    events_.fired.clear();
    return hctl;
  }

  // Repaints the whole control without erasing.
  void Repaint(HCTL hctl) {
    InvalidateRect(Hwnd(hctl), nullptr, FALSE);
    UpdateWindow(Hwnd(hctl));
  }

  std::vector<USHORT> Indexes() const {
    std::vector<USHORT> v;
    for (const EventWatch::Fired& f : events_.fired) v.push_back(f.index);
    return v;
  }
};

TEST_P(TapestryTest, APictureLargerThanTheControlIsDrawnOnceClipped) {
  HCTL hctl = MakeWithPicture(30, 20, 50, 40);
  Repaint(hctl);
  ASSERT_EQ(g_blits.size(), 1u);
  EXPECT_EQ(g_blits[0].x, 0);
  EXPECT_EQ(g_blits[0].y, 0);
  EXPECT_EQ(g_blits[0].w, 50);
  EXPECT_EQ(g_blits[0].h, 40);
  for (auto [x, y] : {std::pair{0, 0}, {29, 19}, {15, 10}, {29, 0}})
    EXPECT_EQ(PixelAt(Hwnd(hctl), x, y), Shade(x, y)) << x << ", " << y;
}

// 10 pixels wide in 25: three tiles a row, the last cut after 5 pixels; rows the same way.
TEST_P(TapestryTest, TilesRunRowByRowFromTheTopLeft) {
  HCTL hctl = MakeWithPicture(25, 16, 10, 7);
  Repaint(hctl);
  ASSERT_EQ(g_blits.size(), 9u);
  for (size_t i = 0; i < g_blits.size(); ++i) {
    EXPECT_EQ(g_blits[i].x, int(i % 3) * 10) << i;
    EXPECT_EQ(g_blits[i].y, int(i / 3) * 7) << i;
    EXPECT_EQ(g_blits[i].sx, 0);
    EXPECT_EQ(g_blits[i].sy, 0);
  }
  HWND hwnd = Hwnd(hctl);
  for (int y = 0; y < 16; y += 3)
    for (int x = 0; x < 25; ++x)
      ASSERT_EQ(PixelAt(hwnd, x, y), Shade(x % 10, y % 7)) << x << ", " << y;
}

// A handler drawing in BeginPaint is painted over by the tiles; one drawing in EndPaint
// draws over them.
TEST_P(TapestryTest, BeginPaintComesBeforeThePaintingAndEndPaintAfter) {
  HCTL hctl = MakeWithPicture(40, 30, 10, 7);
  HWND hwnd = Hwnd(hctl);
  auto fill = [&](COLORREF colour, RECT r) {
    HDC dc = GetDC(hwnd);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, dc);
  };
  events_.onEvent = [&](HCTL, USHORT index) {
    if (index == IEVENT_BeginPaint) fill(kRed, {0, 0, 40, 30});
    if (index == IEVENT_EndPaint) fill(kBlue, {0, 0, 5, 5});
  };
  VBHostSetMode(MODE_RUN);
  Repaint(hctl);
  EXPECT_EQ(Indexes(), (std::vector<USHORT>{IEVENT_BeginPaint, IEVENT_EndPaint}));
  EXPECT_EQ(PixelAt(hwnd, 2, 2), kBlue);
  EXPECT_EQ(PixelAt(hwnd, 20, 20), Shade(0, 6));
}

TEST_P(TapestryTest, WithoutAPictureBothEventsStillFireInRunModeOnly) {
  HCTL hctl = Make(10, 10, 40, 30);
  PixelAt(Hwnd(hctl), 0, 0);
  events_.fired.clear();
  Repaint(hctl);
  EXPECT_TRUE(events_.fired.empty());  // design mode
  VBHostSetMode(MODE_RUN);
  Repaint(hctl);
  Repaint(hctl);
  EXPECT_EQ(Indexes(), (std::vector<USHORT>{IEVENT_BeginPaint, IEVENT_EndPaint, IEVENT_BeginPaint,
                                            IEVENT_EndPaint}));
  EXPECT_EQ(PixelAt(Hwnd(hctl), 5, 5), kWhite);
}

TEST_P(TapestryTest, ANewPictureRepaintsWithErasing) {
  HCTL hctl = MakeWithPicture(40, 30, 10, 7);
  VBHostSetMode(MODE_RUN);
  WindowWatch watch(Hwnd(hctl));
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Picture, MakePicture(8, 8, Shade)), 0);
  PumpUntil([&] { return watch.Count(WM_PAINT) > 0; });
  EXPECT_EQ(watch.Count(WM_ERASEBKGND), 1);
  EXPECT_EQ(watch.Count(WM_PAINT), 1);
  EXPECT_EQ(Indexes(), (std::vector<USHORT>{IEVENT_BeginPaint, IEVENT_EndPaint}));
  EXPECT_EQ(PixelAt(Hwnd(hctl), 9, 9), Shade(1, 1));
}

INSTANTIATE_TEST_SUITE_P(Builds, TapestryTest, ::testing::Values("TAPESTRY.VBX", "TAPESTRY.DLL"),
                         [](const auto& info) { return std::string(info.param).substr(9); });

}  // namespace
}  // namespace samples
