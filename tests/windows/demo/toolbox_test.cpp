// The toolbox: placing instances by a click and by a drag with a tool, the pictures a screen
// takes, and the model's own pictures on its tool.
#include <gtest/gtest.h>

#include "container_test.h"
#include "tests/windows/support/pixels.h"
#include "tests/windows/support/screen.h"

namespace demo_test {
namespace {

// A click with a tool gives the control's default size (Gizmo answers VBM_GETDEFSIZE with
// 120 x 45), a drag the rectangle; after each the pointer is the tool again.
TEST_F(DemoTest, ToolboxPlacesInstancesByClickAndByDrag) {
  ChooseTool(gizmo_);
  EXPECT_EQ(container_->Tool(), gizmo_);
  MouseOnForm(WM_LBUTTONDOWN, 50, 60, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, 50, 60);
  EXPECT_EQ(container_->Tool(), nullptr);
  ASSERT_EQ(container_->TheForm().Instances().size(), 1u);
  Instance* first = container_->TheForm().Instances()[0].get();
  RECT r = PlaceOn(Form(), first);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.right - r.left, 120);
  EXPECT_EQ(r.bottom - r.top, 45);
  EXPECT_EQ(first->Name(), "Gizmo1");
  EXPECT_EQ(container_->TheForm().Selected(), first);

  ChooseTool(gizmo_);
  MouseOnForm(WM_LBUTTONDOWN, 300, 200, MK_LBUTTON);
  MouseOnForm(WM_MOUSEMOVE, 340, 230, MK_LBUTTON);
  MouseOnForm(WM_MOUSEMOVE, 220, 150, MK_LBUTTON);  // dragged up and left of the start
  MouseOnForm(WM_LBUTTONUP, 220, 150);
  ASSERT_EQ(container_->TheForm().Instances().size(), 2u);
  Instance* second = container_->TheForm().Instances()[1].get();
  r = PlaceOn(Form(), second);
  EXPECT_EQ(r.left, 220);
  EXPECT_EQ(r.top, 150);
  EXPECT_EQ(r.right - r.left, 80);
  EXPECT_EQ(r.bottom - r.top, 50);
  EXPECT_EQ(second->Name(), "Gizmo2");
  // The sheet shows the new instance.
  EXPECT_EQ(RowOf(Rows(), "CtlName"), "Gizmo2");
  EXPECT_EQ(RowOf(Rows(), "Width"), "80");

  // Each tool has its tip (the pointer and Gizmo).
  EXPECT_EQ(container_->TheToolbox().TipCount(), 2);
  // Pressing the chosen tool again goes back to the pointer.
  ChooseTool(gizmo_);
  ChooseTool(gizmo_);
  EXPECT_EQ(container_->Tool(), nullptr);
}

// Which of a model's pictures a screen takes: 8003 on monochrome screens, 8006 on colour
// screens of fewer than 480 lines (EGA's 350), 8000 and 8001 otherwise.
TEST(ToolboxFaceTest, ScreensTakeTheirPictures) {
  using Face = demo::Toolbox::Face;
  struct Case {
    int bits, lines;
    Face face;
  };
  const Case cases[] = {{24, 768, Face::Shown},
                        {4, 480, Face::Shown},
                        {4, 350, Face::LowRes},
                        {1, 768, Face::Mono},
                        {1, 350, Face::Mono}};
  for (const Case& c : cases)
    EXPECT_EQ(demo::Toolbox::FaceFor(c.bits, c.lines), c.face)
        << c.bits << " bits, " << c.lines << " lines";
  EXPECT_EQ(int(Face::Mono), 3);
  EXPECT_EQ(int(Face::LowRes), 6);
}

// The toolbox draws a model's own pictures: 8000 as the tool is shown, 8001 while chosen.
TEST_F(DemoTest, ToolboxShowsTheModelsPictures) {
  ASSERT_TRUE(container_->AddLibrary(Beside("EVERY.DLL"))) << Asked();
  LPMODEL every = ModelNamed("Every");
  HMODULE module = ModuleOf(every);
  HWND button = container_->TheToolbox().ButtonOf(every);
  ASSERT_NE(button, nullptr);
  // The picture in the middle of the button, as the screen shows it.
  auto matches = [&](int id) {
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
    PumpFor(50);
    HBITMAP bmp = LoadBitmapA(module, MAKEINTRESOURCEA(id));
    if (!bmp) return false;
    std::vector<COLORREF> picture = BitmapPixels(bmp, 0, 0, 28, 28);
    DeleteObject(bmp);
    RECT r;
    GetWindowRect(button, &r);
    int x0 = (r.left + r.right - 28) / 2, y0 = (r.top + r.bottom - 28) / 2;
    return CaptureScreen(RECT{x0, y0, x0 + 28, y0 + 28}) == picture;
  };
  EXPECT_TRUE(matches(every->idBmpPalette));
  ChooseTool(every);
  EXPECT_TRUE(matches(every->idBmpPalette + 1));
  SaveScreenshot(container_->Frame(), "demo-toolbox");
}

}  // namespace
}  // namespace demo_test
