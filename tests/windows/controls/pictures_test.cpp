// The pictures the program carries: every id it loads, in 16 colours, of the sizes it draws.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/owner_draw.h"

#include "tests/windows/support/pixels.h"
#include "tests/windows/support/top_window.h"

namespace {

// The header of a bitmap resource as stored (LoadBitmap would convert it to the screen's depth).
const BITMAPINFOHEADER* StoredHeader(LPCSTR name) {
  HRSRC found = FindResourceA(Self(), name, reinterpret_cast<LPCSTR>(RT_BITMAP));
  if (!found) return nullptr;
  return static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(Self(), found)));
}

void ExpectPicture(LPCSTR name, int width, int height, const std::string& what) {
  const BITMAPINFOHEADER* header = StoredHeader(name);
  ASSERT_NE(header, nullptr) << what;
  EXPECT_EQ(header->biWidth, width) << what;
  EXPECT_EQ(header->biHeight, height) << what;
  EXPECT_EQ(header->biBitCount, 4) << what;
}

TEST(Pictures, EveryButtonHasItsThreeFacesOfSixtyThreeByThirtyNine) {
  const int ids[] = {2,  6,  7,  8,  9,  10, 11,  12,  14,  16,  17, 18,
                     19, 20, 21, 22, 23, 24, 994, 995, 996, 997, 998};
  int faces = 0;
  for (int id : ids)
    for (int base : {NormalFaceBase, PressedFaceBase, FocusedFaceBase}) {
      ExpectPicture(MAKEINTRESOURCEA(id + base), 63, 39, std::to_string(id + base));
      ++faces;
    }
  EXPECT_EQ(faces, 69);
}

TEST(Pictures, NamedPicturesHaveTheirSizes) {
  struct Case {
    const char* name;
    int width, height;
  };
  const Case cases[] = {{"CHECK", 12, 13}, {"EQH", 143, 64},      {"QUILLON", 178, 25},
                        {"SPIN", 60, 23},  {"STARTUP", 293, 127}, {"UP_DOWN", 214, 23}};
  for (const Case& c : cases) ExpectPicture(c.name, c.width, c.height, c.name);
}

TEST(Pictures, TheFacesOfOneButtonDifferAndThePressedOneIsShifted) {
  HBITMAP normal = LoadBitmapA(Self(), MAKEINTRESOURCEA(1021));
  HBITMAP pressed = LoadBitmapA(Self(), MAKEINTRESOURCEA(3021));
  HBITMAP focused = LoadBitmapA(Self(), MAKEINTRESOURCEA(5021));
  auto n = BitmapPixels(normal, 0, 0, 63, 39);
  auto p = BitmapPixels(pressed, 0, 0, 63, 39);
  auto f = BitmapPixels(focused, 0, 0, 63, 39);
  EXPECT_NE(n, p);
  EXPECT_NE(n, f);
  EXPECT_NE(p, f);
  // The normal face is raised (white top-left inside the border), the pressed one sunken.
  EXPECT_EQ(n[1 * 63 + 5], RGB(255, 255, 255));
  EXPECT_EQ(p[1 * 63 + 5], RGB(128, 128, 128));
  // The pressed face's content is the normal one moved one pixel down and right.
  int same = 0, total = 0;
  for (int y = 8; y < 31; ++y)
    for (int x = 6; x < 24; ++x) {
      ++total;
      same += n[y * 63 + x] == p[(y + 1) * 63 + x + 1];
    }
  EXPECT_EQ(same, total);
  DeleteObject(normal);
  DeleteObject(pressed);
  DeleteObject(focused);
}

TEST(Pictures, TheProgramIconIsResourceOne) {
  EXPECT_NE(LoadIconA(Self(), MAKEINTRESOURCEA(1)), nullptr);
}

}  // namespace
