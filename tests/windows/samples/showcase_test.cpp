// The samples at work together on one form in run mode, as a user sees them: Zoetrope
// playing a sheet of a bouncing ball, Tapestry tiling a pattern under what its EndPaint
// handler draws, a lit and an unlit Beacon. With QUILLON_SAMPLES_SHOWCASE_MS set, each of
// the two scenes (Tapestry's C build, then its Delphi build) stays that long on the screen,
// for a screenshot.
#include "samples_test.h"

#include <cmath>
#include <cstdlib>

namespace samples {
namespace {

enum {
  IPROP_Picture = 10,
  IPROP_Interval = 11,
  IPROP_Cols = 12,
  IPROP_Rows = 13,
  IPROP_Value = 10,
  IEVENT_EndPaint = 3
};

// 18 frames of 40 x 40, 6 across and 3 down: a ball falling and bouncing.
COLORREF BallFrame(int x, int y) {
  int n = y / 40 * 6 + x % 240 / 40;
  int fx = x % 40, fy = y % 40;
  double t = n / 17.0;
  int cy = 8 + int(24 * std::fabs(std::cos(t * 3.14159 * 2)));
  int cx = 6 + n * 28 / 17;
  if ((fx - cx) * (fx - cx) + (fy - cy) * (fy - cy) <= 25) return RGB(220, 30, 30);
  if (fy >= 37) return RGB(90, 60, 20);
  return RGB(200, 230, 255);
}

// A 16 x 16 woven tile.
COLORREF Weave(int x, int y) {
  bool across = (x / 4 + y / 4) % 2 == 0;
  return across ? RGB(40, 90, 160) : RGB(230, 190, 60);
}

struct Loaded {
  HMODULE lib;
  LPMODEL model;
};

Loaded Load(const char* file) {
  int before = VBHostModelCount();
  LoadedLibrary loaded = LoadControlLibrary(LibraryPath(file));
  EXPECT_NE(loaded.module, nullptr) << loaded.said;
  return {loaded.module, loaded.module ? VBHostGetModel(before) : nullptr};
}

void DrawOverTiles(HCTL hctl, USHORT index) {
  if (index != IEVENT_EndPaint ||
      std::string(VBHostControlModel(hctl)->npszClassName) != "Tapestry")
    return;
  HWND hwnd = VBHostControlHwnd(hctl);
  HDC dc = GetDC(hwnd);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, 8, 8, "drawn in EndPaint", 17);
  ReleaseDC(hwnd, dc);
}

TEST(SamplesShowcase, TheSamplesWorkTogetherInRunMode) {
  const char* stay = std::getenv("QUILLON_SAMPLES_SHOWCASE_MS");
  DWORD ms = stay ? std::strtoul(stay, nullptr, 10) : 0;
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "SamplesShowcase";
  RegisterClassA(&wc);
  HWND form =
      CreateWindowExA(0, "SamplesShowcase", "Samples", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                      0, 420, 200, nullptr, nullptr, wc.hInstance, nullptr);
  VBHostSetMode(MODE_DESIGN);
  EventWatch events;
  events.onEvent = DrawOverTiles;
  events.Listen();
  Loaded zoetrope = Load("ZOETROPE.VBX"), beacon = Load("BEACON.VBX");
  ASSERT_TRUE(zoetrope.lib && beacon.lib);

  HCTL player = VBHostCreateControl(zoetrope.model, form, 20, 20, 60, 60);
  ASSERT_EQ(VBSetControlProperty(player, IPROP_Picture, MakePicture(240, 120, BallFrame)), 0);
  ASSERT_EQ(VBSetControlProperty(player, IPROP_Interval, 80), 0);
  HCTL lit = VBHostCreateControl(beacon.model, form, 20, 120, -1, -1);
  HCTL dark = VBHostCreateControl(beacon.model, form, 60, 120, -1, -1);
  ASSERT_EQ(VBSetControlProperty(lit, IPROP_Value, -1), 0);
  ASSERT_EQ(VBSetControlProperty(dark, IPROP_Value, 0), 0);
  HPIC weave = MakePicture(16, 16, Weave);

  for (const char* tapestryFile : {"TAPESTRY.VBX", "TAPESTRY.DLL"}) {
    SCOPED_TRACE(tapestryFile);
    VBHostSwitchMode(MODE_DESIGN);
    Loaded tapestry = Load(tapestryFile);
    ASSERT_NE(tapestry.lib, nullptr);
    HCTL cloth = VBHostCreateControl(tapestry.model, form, 120, 20, 270, 150);
    ASSERT_EQ(VBSetControlProperty(cloth, IPROP_Picture, weave), 0);
    SetWindowTextA(form, tapestryFile);

    VBHostSwitchMode(MODE_RUN);
    PumpFor(400);
    // The ball has moved on; the cloth is woven under the handler's text; the lamps.
    const BYTE* data = static_cast<const BYTE*>(VBDerefControl(player));
    EXPECT_NE(
        *reinterpret_cast<const SHORT*>(data + 9) + *reinterpret_cast<const SHORT*>(data + 11), 0);
    EXPECT_EQ(PixelAt(VBHostControlHwnd(cloth), 260, 140), Weave(260 % 16, 140 % 16));
    EXPECT_EQ(PixelAt(VBHostControlHwnd(lit), 8, 8), RGB(0, 255, 0));
    EXPECT_EQ(PixelAt(VBHostControlHwnd(dark), 22, 8), RGB(255, 0, 0));
    PumpFor(ms);
    VBHostFreeLibrary(tapestry.lib);
  }
  VBHostSwitchMode(MODE_DESIGN);
  if (ms) {
    // And the About box of "..." on Beacon's About line, for as long.
    DialogWatch dialogs;
    dialogs.onOpen = [ms](HWND hDlg) {
      SetTimer(hDlg, 1, ms, [](HWND h, UINT, UINT_PTR, DWORD) { EndDialog(h, 0); });
    };
    VBHostSendControlMessage(lit, VBM_INITPROPPOPUP, 3, 0);
    PumpFor(ms + 300);
  }
  events.Stop();
  VBHostFreeLibrary(zoetrope.lib);
  VBHostFreeLibrary(beacon.lib);
  DestroyWindow(form);
}

}  // namespace
}  // namespace samples
