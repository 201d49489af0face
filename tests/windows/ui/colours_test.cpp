// The pictures on dialog and button faces take the colour scheme's face colours: on the
// screen, a message box's picture and its OK button show the pictures with their light grey
// in the face colour and their grey in the shadow colour, on a box of the face colour, in
// the default scheme and in one with other face colours.
#include <gtest/gtest.h>

#include "controls/owner_draw.h"
#include "tests/windows/support/pages.h"
#include "tests/windows/support/pixels.h"
#include "ui/message_box.h"
#include "ui/program.h"
#include "ui/startup.h"

namespace {

constexpr int Elements[] = {COLOR_3DFACE, COLOR_3DSHADOW, COLOR_3DLIGHT};

// Other face colours for as long as it lives, and the scheme before it afterwards.
class OtherScheme {
 public:
  explicit OtherScheme(const COLORREF (&colours)[3]) {
    for (int i = 0; i < 3; ++i) before_[i] = GetSysColor(Elements[i]);
    SetSysColors(3, Elements, colours);
    FollowColourScheme();
  }
  ~OtherScheme() {
    SetSysColors(3, Elements, before_);
    FollowColourScheme();
  }

 private:
  COLORREF before_[3];
};

// A picture's pixels as the resource has them, and as they should show on the face.
std::vector<COLORREF> Raw(int id_or_zero, const char* name, int x, int y, int w, int h) {
  gdi::Bitmap bitmap(LoadBitmapA(ProgramInstance, name ? name : MAKEINTRESOURCEA(id_or_zero)));
  return BitmapPixels(bitmap, x, y, w, h);
}

std::vector<COLORREF> OnTheFace(std::vector<COLORREF> pixels) {
  for (COLORREF& c : pixels) {
    if (c == RGB(192, 192, 192))
      c = GetSysColor(COLOR_3DFACE);
    else if (c == RGB(128, 128, 128))
      c = GetSysColor(COLOR_3DSHADOW);
    else if (c == RGB(223, 223, 223))
      c = GetSysColor(COLOR_3DLIGHT);
  }
  return pixels;
}

int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

struct Seen {
  COLORREF boxFace = 0, pictureCorner = 0;
  int pictureDifferences = -1, okDifferences = -1;
};

Seen LookAtABox(const char* screenshot) {
  Seen seen;
  std::vector<COLORREF> picture = OnTheFace(Raw(0, "EQH", 0, 0, 48, 64));
  // OK has the focus, and with it its focused face.
  std::vector<COLORREF> ok = OnTheFace(Raw(FocusedFaceBase + MessageOkId, nullptr, 0, 0, 63, 39));
  Script s;
  s.When(
      "the box", [] { return FindMessageBox() != nullptr; }, [] {});
  s.Pause(400).Do("look at it", [&] {
    HWND box = FindMessageBox();
    seen.boxFace = CaptureClient(box, 4, 4, 1, 1)[0];
    std::vector<COLORREF> shown = CaptureClient(box, 24, 24, 48, 64);
    seen.pictureCorner = shown[0];
    seen.pictureDifferences = Differences(shown, picture);
    seen.okDifferences = Differences(CaptureClient(GetDlgItem(box, MessageOkId), 0, 0, 63, 39), ok);
    SaveScreenshot(box, screenshot);
    Click(box, MessageOkId);
  });
  s.Run([] { ShowMessage(nullptr, 5000, MessageKind::Exclamation); });
  EXPECT_EQ(s.Failure(), "");
  return seen;
}

TEST(Colours, PicturesTakeTheFaceColoursOfTheScheme) {
  ResetRun();
  std::vector<COLORREF> raw = Raw(0, "EQH", 0, 0, 48, 64);
  ASSERT_GT(std::count(raw.begin(), raw.end(), RGB(192, 192, 192)), 100)
      << "the picture has no light grey to map";
  {
    SCOPED_TRACE("the default scheme");
    Seen seen = LookAtABox("msgbox-default-scheme");
    EXPECT_EQ(seen.boxFace, GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(seen.pictureCorner, seen.boxFace) << "the picture sits on a block";
    EXPECT_EQ(seen.pictureDifferences, 0);
    EXPECT_EQ(seen.okDifferences, 0);
  }
  {
    SCOPED_TRACE("a scheme of other colours");
    const COLORREF tan[3] = {RGB(200, 170, 120), RGB(120, 90, 50), RGB(230, 210, 180)};
    OtherScheme scheme(tan);
    ASSERT_EQ(GetSysColor(COLOR_3DFACE), tan[0]);
    Seen seen = LookAtABox("msgbox-other-scheme");
    EXPECT_EQ(seen.boxFace, tan[0]);
    EXPECT_EQ(seen.pictureCorner, tan[0]);
    EXPECT_EQ(seen.pictureDifferences, 0);
    EXPECT_EQ(seen.okDifferences, 0);
  }
}

}  // namespace
