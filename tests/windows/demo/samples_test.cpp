// The shipped demo form with the sample controls, in the container: each sample placed,
// set and run, checked on the screen's pixels and on the event log.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "container_test.h"
#include "tests/windows/support/pixels.h"
#include "tests/windows/support/screen.h"

namespace demo_test {
namespace {

std::vector<COLORREF> Part(const std::vector<COLORREF>& all, int width, int x0, int y0, int w,
                           int h) {
  std::vector<COLORREF> out;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) out.push_back(all[y * width + x]);
  return out;
}

// The container with the shipped demo form opened.
class SamplesTest : public ContainerTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(container_->OpenForm(DemoDir() + "\\DEMO.FRM"));
    EXPECT_EQ(Asked(), "");
    PumpFor(100);
  }
};

TEST_F(SamplesTest, DemoFormHoldsTheSamplesAsSet) {
  ASSERT_EQ(container_->TheForm().Instances().size(), 3u);
  for (const char* name : {"Zoetrope1", "Tapestry1", "Beacon1"})
    EXPECT_NE(Named(name), nullptr) << name;
  container_->TheForm().Select(Named("Zoetrope1"));
  std::vector<std::string> rows = container_->Sheet().Rows();
  auto value = [&](const std::string& name) { return RowOf(rows, name); };
  EXPECT_EQ(value("Picture"), "(Bitmap) STRIP.BMP");
  EXPECT_EQ(value("Interval"), "120");
  EXPECT_EQ(value("Cols"), "3");
  EXPECT_EQ(value("Rows"), "6");
  EXPECT_EQ(container_->Actions().size(), 1u);
}

// Zoetrope shows the sheet's first frame and stands still in design mode; running, its
// frames move on and it fires Paint.
TEST_F(SamplesTest, ZoetropeAnimatesOnlyWhileRunning) {
  HWND z = Named("Zoetrope1")->Window();
  std::vector<COLORREF> first = CaptureClient(z);
  EXPECT_EQ(first, BitmapFilePixels(DemoDir() + "\\STRIP.BMP", 0, 0, 48, 48));
  PumpFor(500);
  EXPECT_EQ(CaptureClient(z), first);  // no timer in design mode
  EXPECT_TRUE(LogLines("Zoetrope1_").empty());

  container_->Start();
  z = Named("Zoetrope1")->Window();
  std::set<std::vector<COLORREF>> seen;
  for (int i = 0; i < 10; ++i) {
    PumpFor(60);
    seen.insert(CaptureClient(z));
  }
  EXPECT_GE(seen.size(), 3u);  // 600 ms at 120 ms a frame
  EXPECT_FALSE(LogLines("Zoetrope1_Paint").empty());

  container_->End();
  z = Named("Zoetrope1")->Window();
  PumpFor(100);
  std::vector<COLORREF> still = CaptureClient(z);
  PumpFor(400);
  EXPECT_EQ(CaptureClient(z), still);
}

// Tapestry tiles its picture over its whole area; running, each painting fires BeginPaint
// and then EndPaint, in design mode none.
TEST_F(SamplesTest, TapestryTilesAndFiresBeginPaintThenEndPaint) {
  HWND t = Named("Tapestry1")->Window();
  RECT r;
  GetClientRect(t, &r);
  std::vector<COLORREF> all = CaptureClient(t);
  std::vector<COLORREF> tile = BitmapFilePixels(DemoDir() + "\\TILE.BMP", 0, 0, 32, 32);
  EXPECT_EQ(Part(all, r.right, 0, 0, 32, 32), tile);
  EXPECT_EQ(Part(all, r.right, 32, 64, 32, 32), tile);
  EXPECT_TRUE(LogLines("Tapestry1_").empty());

  container_->Start();
  t = Named("Tapestry1")->Window();
  PumpFor(100);
  container_->Log().Clear();
  InvalidateRect(t, nullptr, TRUE);
  UpdateWindow(t);
  EXPECT_EQ(LogLines("Tapestry1_"),
            (std::vector<std::string>{"Tapestry1_BeginPaint", "Tapestry1_EndPaint"}));
  container_->End();
}

// Beacon: green on the left while Value is True, red on the right while False; set from the
// sheet, and turned over by a click while the form runs.
TEST_F(SamplesTest, BeaconTurnsGreenAndRed) {
  auto lamps = [&] {
    HWND b = Named("Beacon1")->Window();
    std::vector<COLORREF> all = CaptureClient(b);
    RECT r;
    GetClientRect(b, &r);
    EXPECT_EQ(r.right, 29);
    EXPECT_EQ(r.bottom, 16);
    // The strongest red and green on each half.
    int leftGreen = 0, rightRed = 0;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) {
        COLORREF c = all[y * r.right + x];
        int g = GetGValue(c) - GetRValue(c), red = GetRValue(c) - GetGValue(c);
        if (x < r.right / 2)
          leftGreen = std::max(leftGreen, g);
        else
          rightRed = std::max(rightRed, red);
      }
    return std::make_pair(leftGreen > 80, rightRed > 80);
  };
  EXPECT_EQ(lamps(), std::make_pair(true, false));  // Value = True in the demo form
  container_->TheForm().Select(Named("Beacon1"));
  ChooseValue("Value", 0);
  PumpFor(100);
  EXPECT_EQ(lamps(), std::make_pair(false, true));

  container_->Start();
  PumpFor(100);
  EXPECT_EQ(lamps(), std::make_pair(false, true));
  HWND b = Named("Beacon1")->Window();
  SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(b, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  PumpFor(100);
  EXPECT_EQ(lamps(), std::make_pair(true, false));
  // Its one event, MouseMove, is raised by the host.
  SendMessageA(b, WM_MOUSEMOVE, 0, MAKELPARAM(7, 8));
  EXPECT_EQ(LogLines("Beacon1_").back(), "Beacon1_MouseMove (Button = 0, Shift = 0, X = 7, Y = 8)");
  container_->End();
  PumpFor(100);
  EXPECT_EQ(lamps(), std::make_pair(false, true));  // the design's value again
}

// "..." on each sample's About line opens its About box once.
TEST_F(SamplesTest, AboutBoxesOpenFromTheSheet) {
  DialogWatch dialogs;
  dialogs.onOpen = [](HWND hDlg) { PostMessageA(hDlg, WM_COMMAND, IDOK, 0); };
  for (const char* name : {"Zoetrope1", "Tapestry1", "Beacon1"}) {
    container_->TheForm().Select(Named(name));
    ASSERT_TRUE(container_->Sheet().ChooseProperty("About"));
    size_t closed = dialogs.results.size();
    SendMessageA(SheetItem(demo::PropertySheet::kMoreId), BM_CLICK, 0, 0);
    PumpUntil([&] { return dialogs.results.size() > closed; }, 1000);
  }
  std::vector<std::string> opened;
  for (const DialogWatch::Opened& o : dialogs.opened) opened.push_back(o.name + " " + o.caption);
  EXPECT_EQ(opened, (std::vector<std::string>{"ABOUT About Zoetrope", "ABOUT About Tapestry",
                                              "ABOUT About Beacon"}));
  EXPECT_EQ(dialogs.results.size(), 3u);
}

TEST_F(SamplesTest, Screenshot) {
  container_->Start();
  container_->TheForm().Select(Named("Zoetrope1"));
  PumpFor(700);
  const char* dir = std::getenv("QUILLON_SCREENSHOT_DIR");
  if (!dir) GTEST_SKIP() << "QUILLON_SCREENSHOT_DIR is not set";
  // The screen's picture of the container, running.
  SaveScreenshot(container_->Frame(), "demo-running");
  container_->End();
}

// Each sample placed through the toolbox on an empty form and set through the sheet, as a
// user does it, then run.
class PlacedSamplesTest : public SamplesTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* lib : {"ZOETROPE.VBX", "TAPESTRY.VBX", "BEACON.VBX"})
      ASSERT_TRUE(container_->AddLibrary(DemoDir() + "\\" + lib)) << Asked();
    PumpFor(50);
  }

  Instance* PlaceWithTool(const char* className, int x, int y, int x2 = -1, int y2 = -1) {
    HWND button = container_->TheToolbox().ButtonOf(ModelNamed(className));
    if (!button) return nullptr;
    SendMessageA(button, BM_CLICK, 0, 0);
    HWND form = container_->TheForm().Window();
    SendMessageA(form, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    if (x2 >= 0) SendMessageA(form, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x2, y2));
    SendMessageA(form, WM_LBUTTONUP, 0, MAKELPARAM(x2 >= 0 ? x2 : x, x2 >= 0 ? y2 : y));
    return container_->TheForm().Selected();
  }
};

TEST_F(PlacedSamplesTest, EachSampleIsPlacedSetAndRun) {
  Instance* z = PlaceWithTool("Zoetrope", 20, 20, 68, 68);
  ASSERT_NE(z, nullptr);
  TypeValue("Picture", DemoDir() + "\\STRIP.BMP");
  TypeValue("Interval", "100");
  Instance* t = PlaceWithTool("Tapestry", 100, 20, 250, 120);
  ASSERT_NE(t, nullptr);
  TypeValue("Picture", DemoDir() + "\\TILE.BMP");
  Instance* b = PlaceWithTool("Beacon", 20, 150);
  ASSERT_NE(b, nullptr);
  RECT r;
  GetClientRect(b->Window(), &r);
  EXPECT_EQ(r.right, 29);  // whatever size it was placed with
  EXPECT_EQ(r.bottom, 16);
  EXPECT_EQ(Asked(), "");
  EXPECT_EQ(z->Name(), "Zoetrope1");
  EXPECT_EQ(t->Name(), "Tapestry1");
  EXPECT_EQ(b->Name(), "Beacon1");

  PumpFor(300);
  std::vector<COLORREF> design = CaptureClient(Named("Zoetrope1")->Window());
  EXPECT_EQ(design, BitmapFilePixels(DemoDir() + "\\STRIP.BMP", 0, 0, 48, 48));
  container_->Start();
  std::set<std::vector<COLORREF>> seen;
  for (int i = 0; i < 8; ++i) {
    PumpFor(60);
    seen.insert(CaptureClient(Named("Zoetrope1")->Window()));
  }
  EXPECT_GE(seen.size(), 3u);
  InvalidateRect(Named("Tapestry1")->Window(), nullptr, TRUE);
  UpdateWindow(Named("Tapestry1")->Window());
  std::vector<std::string> tapestry = LogLines("Tapestry1_");
  ASSERT_GE(tapestry.size(), 2u);
  EXPECT_EQ(tapestry[tapestry.size() - 2], "Tapestry1_BeginPaint");
  EXPECT_EQ(tapestry.back(), "Tapestry1_EndPaint");
  container_->End();
}

}  // namespace
}  // namespace demo_test
