// ZOETROPE.VBX: the frames of a sheet whose frames each have their own colour, shown in
// the order of the timer ticks in run mode only; the defaults, the Paint event before the
// drawing, the geometry of a sheet that is not a multiple of the counts.
#include "samples_test.h"

#include <utility>

namespace samples {
namespace {

enum {
  IPROP_Picture = 10,
  IPROP_Interval = 11,
  IPROP_Cols = 12,
  IPROP_Rows = 13,
  IEVENT_Paint = 5
};
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kBlue = RGB(0, 0, 255);

// The colour of frame number n (counted across each strip, then down).
COLORREF FrameColour(int n) { return RGB(40 + 11 * n, 200 - 9 * n, (n * 37) % 200 + 30); }

class ZoetropeTest : public SampleTest {
 protected:
  ZoetropeTest() : SampleTest("ZOETROPE.VBX") {}

  // A sheet of `rows` frames across and `cols` strips down, each frame fw x fh in its own
  // colour, with black pixels beyond: extraX at the right edge, extraY at the bottom.
  HPIC Sheet(int rows, int cols, int fw, int fh, int extraX = 0, int extraY = 0) {
    return MakePicture(rows * fw + extraX, cols * fh + extraY, [=](int x, int y) {
      if (x >= rows * fw || y >= cols * fh) return kBlack;
      return FrameColour(y / fh * rows + x / fw);
    });
  }

  HCTL MakeWithSheet(int rows, int cols, int fw = 10, int fh = 8) {
    HCTL hctl = Make(10, 10, 120, 80);
    EXPECT_EQ(VBSetControlProperty(hctl, IPROP_Picture, Sheet(rows, cols, fw, fh)), 0);
    EXPECT_EQ(VBSetControlProperty(hctl, IPROP_Rows, rows), 0);
    EXPECT_EQ(VBSetControlProperty(hctl, IPROP_Cols, cols), 0);
    Hold(hctl);
    return hctl;
  }

  // An instance made while the program runs plays at once at the default Interval; a
  // test that moves the frames with ticks of its own gives it a long one, so that only
  // its ticks count.
  void Hold(HCTL hctl) {
    if (VBGetMode() == MODE_RUN) {
      EXPECT_EQ(VBSetControlProperty(hctl, IPROP_Interval, 30000), 0);
    }
  }

  SHORT Field(HCTL hctl, int offset) {
    return *reinterpret_cast<const SHORT*>(static_cast<const BYTE*>(VBDerefControl(hctl)) + offset);
  }
  std::pair<int, int> Frame(HCTL hctl) {
    return {Field(hctl, 9), Field(hctl, 11)};
  }  // down, across

  void Tick(HCTL hctl) { SendMessageA(Hwnd(hctl), WM_TIMER, 100, 0); }
};

TEST_F(ZoetropeTest, NewInstancesStartWithTheDefaults) {
  HCTL hctl = Make();
  EXPECT_EQ(Field(hctl, 3), 200);  // Interval
  EXPECT_EQ(Field(hctl, 5), 3);    // Cols
  EXPECT_EQ(Field(hctl, 7), 6);    // Rows
  EXPECT_EQ(Frame(hctl), std::make_pair(0, 0));
}

// The defaults are set as the user sets properties, through the host, while the window is
// made: Interval, then Cols, then Rows, each handed on, before WM_NCCREATE itself is.
TEST_F(ZoetropeTest, TheDefaultsAreSetThroughTheHostAtCreation) {
  DefaultWatch watch(lib_);
  HCTL hctl = Make();
  std::vector<int> set;
  for (const DefaultWatch::Passed& p : watch.passed) {
    if (p.msg == WM_NCCREATE) break;
    if (p.msg == VBM_SETPROPERTY) set.push_back(p.wp);
  }
  EXPECT_EQ(set, (std::vector<int>{IPROP_Interval, IPROP_Cols, IPROP_Rows}));
  EXPECT_EQ(watch.Count(WM_NCCREATE), 1);
  watch.passed.clear();
  Tick(hctl);
  EXPECT_EQ(watch.Count(WM_TIMER), 1);  // the tick goes on too
}

// An instance the running program makes plays at once, at the default Interval.
TEST_F(ZoetropeTest, AnInstanceMadeWhileTheProgramRunsPlaysAtOnce) {
  VBHostSetMode(MODE_RUN);
  HCTL hctl = Make(10, 10, 120, 80);
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Picture, Sheet(6, 3, 10, 8)), 0);
  WindowWatch watch(Hwnd(hctl));
  EXPECT_TRUE(PumpUntil([&] { return watch.Count(WM_TIMER) >= 2; }, 3000));
  EXPECT_NE(Frame(hctl), std::make_pair(0, 0));
}

// Picture, Cols and Rows repaint the control with erasing; Interval does not repaint.
TEST_F(ZoetropeTest, SettingPictureColsOrRowsRepaintsWithErasing) {
  struct Case {
    const char* name;
    USHORT mode;
    int index;
    LONG value;
    bool repaints;
  };
  const Case cases[] = {
      {"Picture", MODE_DESIGN, IPROP_Picture, 0, true},
      {"Cols", MODE_DESIGN, IPROP_Cols, 2, true},
      {"Rows", MODE_DESIGN, IPROP_Rows, 4, true},
      {"Interval", MODE_DESIGN, IPROP_Interval, 300, false},
      {"Rows", MODE_RUN, IPROP_Rows, 5, true},
      {"Interval", MODE_RUN, IPROP_Interval, 30000, false},
  };
  HCTL hctl = MakeWithSheet(3, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << (c.mode == MODE_RUN ? " running" : ""));
    VBHostSetMode(c.mode);
    PixelAt(Hwnd(hctl), 0, 0);
    WindowWatch watch(Hwnd(hctl));
    LONG value = c.index == IPROP_Picture ? Sheet(3, 2, 10, 8) : c.value;
    ASSERT_EQ(VBSetControlProperty(hctl, USHORT(c.index), value), 0);
    UpdateWindow(Hwnd(hctl));
    Pump();
    EXPECT_EQ(watch.Count(WM_PAINT), c.repaints ? 1 : 0);
    EXPECT_EQ(watch.Count(WM_ERASEBKGND), c.repaints ? 1 : 0);
  }
}

// Each tick shows the next frame: along the strip, then the start of the next strip, then
// the first frame again; the frame is drawn at the top left corner in its own colour.
TEST_F(ZoetropeTest, TicksShowTheFramesInOrder) {
  struct Case {
    int rows, cols;
    std::vector<std::pair<int, int>> frames;
  };
  const Case cases[] = {
      {3, 2, {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}}},
      {1, 3, {{1, 0}, {2, 0}, {0, 0}, {1, 0}}},  // Rows 1: a strip down each tick
      {1, 1, {{0, 0}, {0, 0}}},                  // one frame: it stays
      {6, 3, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0}}},
  };
  VBHostSetMode(MODE_RUN);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols);
    HCTL hctl = MakeWithSheet(c.rows, c.cols);
    EXPECT_EQ(PixelAt(Hwnd(hctl), 1, 1), FrameColour(0));
    for (auto [down, across] : c.frames) {
      Tick(hctl);
      ASSERT_EQ(Frame(hctl), std::make_pair(down, across));
      COLORREF shown = FrameColour(down * c.rows + across);
      EXPECT_EQ(PixelAt(Hwnd(hctl), 1, 1), shown);
      EXPECT_EQ(PixelAt(Hwnd(hctl), 9, 7), shown);  // the frame's far corner
    }
    VBHostDestroyControl(hctl);
  }
}

// Fewer frames across than the current one: the next tick goes to the start of the next
// strip; fewer strips than the current one: back to the first frame.
TEST_F(ZoetropeTest, LoweringTheCountsKeepsTheFrameUntilTheNextTick) {
  VBHostSetMode(MODE_RUN);
  HCTL hctl = MakeWithSheet(6, 3);
  for (int i = 0; i < 4; ++i) Tick(hctl);
  ASSERT_EQ(Frame(hctl), std::make_pair(0, 4));
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Rows, 3), 0);
  EXPECT_EQ(Frame(hctl), std::make_pair(0, 4));
  Tick(hctl);
  EXPECT_EQ(Frame(hctl), std::make_pair(1, 0));
  Tick(hctl);
  Tick(hctl);
  Tick(hctl);
  Tick(hctl);
  ASSERT_EQ(Frame(hctl), std::make_pair(2, 1));
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Cols, 2), 0);
  Tick(hctl);
  EXPECT_EQ(Frame(hctl), std::make_pair(0, 0));
}

// A sheet 6 x 10 + 4 wide and 3 x 11 + 2 high has frames of 10 x 11: the remainder at the
// right and bottom is never shown, and the control paints nothing beyond the frame.
TEST_F(ZoetropeTest, TheRemainderOfASheetIsNeverShown) {
  VBHostSetMode(MODE_RUN);
  HCTL hctl = Make(10, 10, 120, 80);
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Picture, Sheet(6, 3, 10, 11, 4, 2)), 0);
  Hold(hctl);
  for (int i = 0; i < 17; ++i)  // to the last frame, the bottom right one
    Tick(hctl);
  ASSERT_EQ(Frame(hctl), std::make_pair(2, 5));
  HWND hwnd = Hwnd(hctl);
  EXPECT_EQ(PixelAt(hwnd, 0, 0), FrameColour(17));
  EXPECT_EQ(PixelAt(hwnd, 9, 10), FrameColour(17));
  EXPECT_EQ(PixelAt(hwnd, 10, 5), kWhite);  // beyond the frame: the erased background
  EXPECT_EQ(PixelAt(hwnd, 5, 11), kWhite);
}

TEST_F(ZoetropeTest, PaintFiresBeforeTheFrameIsDrawnInRunModeOnly) {
  HCTL hctl = MakeWithSheet(3, 2);
  HWND hwnd = Hwnd(hctl);
  // A handler that draws over the whole control: the frame is drawn over it.
  events_.onEvent = [&](HCTL h, USHORT index) {
    if (h != hctl || index != IEVENT_Paint) return;
    HDC dc = GetDC(hwnd);
    HBRUSH blue = CreateSolidBrush(kBlue);
    RECT all{0, 0, 120, 80};
    FillRect(dc, &all, blue);
    DeleteObject(blue);
    ReleaseDC(hwnd, dc);
  };
  InvalidateRect(hwnd, nullptr, FALSE);
  PixelAt(hwnd, 0, 0);
  EXPECT_EQ(events_.Count(IEVENT_Paint), 0);  // design mode

  VBHostSetMode(MODE_RUN);
  Tick(hctl);  // repaints without erasing
  EXPECT_EQ(PixelAt(hwnd, 1, 1), FrameColour(1));
  EXPECT_EQ(PixelAt(hwnd, 20, 20), kBlue);  // the handler's drawing outside the frame
  EXPECT_EQ(events_.Count(IEVENT_Paint), 1);
}

TEST_F(ZoetropeTest, WithoutAPictureNothingIsPaintedAndPaintStillFires) {
  VBHostSetMode(MODE_RUN);
  HCTL hctl = Make(10, 10, 60, 40);
  HWND hwnd = Hwnd(hctl);
  PixelAt(hwnd, 0, 0);
  int before = events_.Count(IEVENT_Paint);
  for (int i = 0; i < 3; ++i) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
  }
  EXPECT_EQ(events_.Count(IEVENT_Paint), before + 3);
  EXPECT_EQ(PixelAt(hwnd, 1, 1), kWhite);
  EXPECT_EQ(PixelAt(hwnd, 30, 20), kWhite);
}

// Counts of 0 or less divide the sheet into no frames: nothing is drawn, ticks do no harm.
TEST_F(ZoetropeTest, CountsOfZeroOrLessDrawNothing) {
  VBHostSetMode(MODE_RUN);
  for (auto [rows, cols] : {std::pair{0, 3}, {6, 0}, {-2, 3}, {6, -1}}) {
    SCOPED_TRACE(testing::Message() << rows << " x " << cols);
    HCTL hctl = MakeWithSheet(6, 3);
    ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Rows, rows), 0);
    ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Cols, cols), 0);
    Tick(hctl);
    Tick(hctl);
    EXPECT_EQ(PixelAt(Hwnd(hctl), 1, 1), kWhite);
    VBHostDestroyControl(hctl);
  }
}

// A picture that is not a bitmap (an icon) has no sheet to cut frames from: nothing drawn.
TEST_F(ZoetropeTest, AnIconPictureDrawsNothing) {
  std::string ico = TempPath("zoetrope_test.ico");
  // A 16 x 16 black icon, every pixel opaque.
  WriteBytes(ico, IconFileBytes(RGBQUAD{0, 0, 0, 0xFF}));

  VBHostSetMode(MODE_RUN);
  HCTL hctl = Make(10, 10, 60, 40);
  ASSERT_EQ(VBHostSetPictureFile(hctl, IPROP_Picture, ico.c_str()), 0);
  DeleteFileA(ico.c_str());
  Tick(hctl);
  EXPECT_EQ(PixelAt(Hwnd(hctl), 1, 1), kWhite);
}

// The timer: none in design mode, whatever the Interval; in run mode it moves the frames
// every Interval; a new Interval restarts it; 0 stops it; End stops it with the window.
TEST_F(ZoetropeTest, OnlyRunModeAnimates) {
  HCTL hctl = MakeWithSheet(3, 2);
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Interval, 20), 0);
  {
    WindowWatch watch(Hwnd(hctl));
    PumpFor(250);
    EXPECT_EQ(watch.Count(WM_TIMER), 0);
  }
  EXPECT_EQ(Frame(hctl), std::make_pair(0, 0));

  VBHostSwitchMode(MODE_RUN);
  EXPECT_EQ(Field(hctl, 3), 20);  // the saved Interval, set again as the program started
  {
    WindowWatch watch(Hwnd(hctl));
    EXPECT_TRUE(PumpUntil([&] { return watch.Count(WM_TIMER) >= 3; }, 2000));
  }
  EXPECT_NE(Frame(hctl), std::make_pair(0, 0));
  // A longer Interval restarts the timer with its period.
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Interval, 5000), 0);
  {
    WindowWatch watch(Hwnd(hctl));
    PumpFor(250);
    EXPECT_EQ(watch.Count(WM_TIMER), 0);
  }
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Interval, 30), 0);
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Interval, 0), 0);  // stops the frames
  {
    WindowWatch watch(Hwnd(hctl));
    PumpFor(250);
    EXPECT_EQ(watch.Count(WM_TIMER), 0);
  }
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Interval, 20), 0);
  VBHostSwitchMode(MODE_DESIGN);
  EXPECT_EQ(Frame(hctl), std::make_pair(0, 0));  // the design's instance, loaded afresh
  {
    WindowWatch watch(Hwnd(hctl));
    PumpFor(250);
    EXPECT_EQ(watch.Count(WM_TIMER), 0);
  }
  EXPECT_EQ(PixelAt(Hwnd(hctl), 1, 1), FrameColour(0));
}

}  // namespace
}  // namespace samples
