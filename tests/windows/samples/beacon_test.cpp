// BEACON.VBX: the lamp size, the two halves of the lamp bitmap, repainting without erasing,
// and the one lamp bitmap all instances share.
#include "samples_test.h"

#include <algorithm>

namespace samples {
namespace {

enum { IPROP_Value = 10 };
const COLORREF kLime = RGB(0, 255, 0), kRed = RGB(255, 0, 0), kGrey = RGB(128, 128, 128);

class BeaconTest : public SampleTest {
 protected:
  BeaconTest() : SampleTest("BEACON.VBX") {}
};

TEST_F(BeaconTest, IsTheLampSizeWhereverPlaced) {
  struct Case {
    int x, y, cx, cy;
  };
  const Case cases[] = {{10, 20, 100, 50}, {50, 60, 5, 5}, {200, 100, -1, -1}};
  for (const Case& c : cases) {
    HCTL hctl = Make(c.x, c.y, c.cx, c.cy);
    RECT r;
    GetWindowRect(Hwnd(hctl), &r);
    MapWindowPoints(HWND_DESKTOP, form_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, 29);
    EXPECT_EQ(r.bottom - r.top, 16);
  }
}

TEST_F(BeaconTest, AnyTrueValueLightsGreenAndFalseRed) {
  HCTL hctl = Make(20, 20);
  HWND hwnd = Hwnd(hctl);
  struct Case {
    SHORT value;
    COLORREF left, right;
  };
  const Case cases[] = {
      {-1, kLime, kGrey}, {0, kGrey, kRed}, {1, kLime, kGrey}, {0x100, kLime, kGrey}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Value, c.value), 0);
    EXPECT_EQ(PixelAt(hwnd, 8, 8), c.left);
    EXPECT_EQ(PixelAt(hwnd, 22, 8), c.right);
  }
  // The lamps cover the whole control: nothing of the form shows through.
  EXPECT_NE(PixelAt(hwnd, 28, 15), RGB(255, 255, 255));
  EXPECT_NE(PixelAt(hwnd, 0, 0), RGB(255, 255, 255));
}

TEST_F(BeaconTest, ANewValueRepaintsWithoutErasing) {
  HCTL hctl = Make(20, 20);
  PixelAt(Hwnd(hctl), 0, 0);  // the first painting done
  WindowWatch watch(Hwnd(hctl));
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Value, -1), 0);
  PumpUntil([&] { return watch.Count(WM_PAINT) > 0; });
  EXPECT_EQ(watch.Count(WM_PAINT), 1);
  EXPECT_EQ(watch.Count(WM_ERASEBKGND), 0);
}

// The control's BitBlt is watched to see which bitmap it copies from.
std::vector<HBITMAP> g_sources;
using BitBltProc = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, DWORD);
BitBltProc g_bitBlt = nullptr;

BOOL WINAPI WatchedBitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  g_sources.push_back(static_cast<HBITMAP>(GetCurrentObject(src, OBJ_BITMAP)));
  return g_bitBlt(dst, x, y, w, h, src, sx, sy, rop);
}

TEST_F(BeaconTest, InstancesShareOneLampBitmapFreedWithTheLibrary) {
  g_bitBlt = reinterpret_cast<BitBltProc>(
      PatchImport(lib_, "GDI32.dll", "BitBlt", reinterpret_cast<void*>(WatchedBitBlt)));
  ASSERT_NE(g_bitBlt, nullptr);
  g_sources.clear();
  DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  HBITMAP lamp = nullptr;
  {
    // What the library itself makes and frees (Wine's GetGuiResources answers 0).
    GdiLedger ledger(lib_);
    HCTL a = Make(0, 0), b = Make(40, 0), c = Make(80, 0);
    for (HCTL h : {a, b, c}) {
      VBSetControlProperty(h, IPROP_Value, -1);
      PixelAt(Hwnd(h), 0, 0);
    }
    ASSERT_GE(g_sources.size(), 6u);
    lamp = g_sources[0];
    for (HBITMAP h : g_sources) EXPECT_EQ(h, lamp);
    BITMAP bm;
    ASSERT_TRUE(GetObjectA(lamp, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 29);
    EXPECT_EQ(bm.bmHeight, 32);
    // The lamp was there before the instances: none of them loads a bitmap of its own.
    EXPECT_EQ(ledger.loaded, 0);
    // Painting makes and frees its contexts: no GDI object is left behind by the instances.
    EXPECT_GE(ledger.made, 6);
    EXPECT_TRUE(ledger.live.empty()) << ledger.live.size() << " left";
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore);

    VBHostFreeLibrary(lib_);
    lib_ = nullptr;
    EXPECT_EQ(std::count(ledger.freed.begin(), ledger.freed.end(), lamp),
              1);  // by the library's exit
    EXPECT_TRUE(ledger.live.empty());
  }
  EXPECT_EQ(GetObjectType(lamp), 0u);

  // Loaded again, the library has a lamp bitmap of its own again.
  LoadedLibrary again = LoadControlLibrary(LibraryPath(file_));
  lib_ = again.module;
  ASSERT_NE(lib_, nullptr) << again.said;
  model_ = VBHostGetModel(0);
  g_bitBlt = reinterpret_cast<BitBltProc>(
      PatchImport(lib_, "GDI32.dll", "BitBlt", reinterpret_cast<void*>(WatchedBitBlt)));
  g_sources.clear();
  PixelAt(Hwnd(Make(0, 0)), 0, 0);
  ASSERT_FALSE(g_sources.empty());
  EXPECT_NE(GetObjectType(g_sources[0]), 0u);
}

}  // namespace
}  // namespace samples
