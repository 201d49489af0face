// The shipped demo form with the sample controls, in the container: each sample placed,
// set and run, checked on the screen's pixels and on the event log.
#include "container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using demo::Container;
using demo::Instance;

std::string DemoDir() {
  std::string dir = QUILLON_DEMO_DIR;
  for (char& ch : dir)
    if (ch == '/') ch = '\\';
  return dir[0] == '\\' ? "Z:" + dir : dir;
}

void Pump(DWORD ms) {
  DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  } while (GetTickCount() - start < ms);
}

// The screen's pixels over a window's client area, row by row.
std::vector<COLORREF> Pixels(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  int w = r.right - r.left, h = r.bottom - r.top;
  std::vector<COLORREF> out;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, bmp);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.push_back(GetPixel(memory, x, y) & 0xFFFFFF);
  SelectObject(memory, old);
  DeleteObject(bmp);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return out;
}

// A bitmap file's pixels in a rectangle, row by row.
std::vector<COLORREF> FilePixels(const std::string& path, int x0, int y0, int w, int h) {
  std::vector<COLORREF> out;
  HBITMAP bmp =
      static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!bmp) return out;
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bmp);
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) out.push_back(GetPixel(memory, x, y) & 0xFFFFFF);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bmp);
  return out;
}

std::vector<COLORREF> Part(const std::vector<COLORREF>& all, int width, int x0, int y0, int w,
                           int h) {
  std::vector<COLORREF> out;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) out.push_back(all[y * width + x]);
  return out;
}

class SamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container_ = std::make_unique<Container>();
    ASSERT_TRUE(container_->Create(false));
    container_->SetAsker([this](const std::string& text, UINT) {
      asked_ += text + "\n";
      return IDOK;
    });
    ShowWindow(container_->Frame(), SW_SHOWNORMAL);
    SetWindowPos(container_->Frame(), HWND_TOP, 0, 0, 900, 640, 0);
    ASSERT_TRUE(container_->OpenForm(DemoDir() + "\\DEMO.FRM"));
    EXPECT_EQ(asked_, "");
    Pump(100);
  }

  void TearDown() override {
    container_.reset();
    EXPECT_EQ(VBHostModelCount(), 0);
  }

  Instance* Named(const char* name) { return container_->TheForm().FindByName(name); }

  std::vector<std::string> LogOf(const std::string& prefix) {
    std::vector<std::string> lines;
    for (int i = 0; i < container_->Log().Count(); ++i)
      if (container_->Log().Line(i).rfind(prefix, 0) == 0)
        lines.push_back(container_->Log().Line(i));
    return lines;
  }

  std::unique_ptr<Container> container_;
  std::string asked_;
};

TEST_F(SamplesTest, DemoFormHoldsTheSamplesAsSet) {
  ASSERT_EQ(container_->TheForm().Instances().size(), 3u);
  for (const char* name : {"Zoetrope1", "Tapestry1", "Beacon1"})
    EXPECT_NE(Named(name), nullptr) << name;
  container_->TheForm().Select(Named("Zoetrope1"));
  std::vector<std::string> rows = container_->Sheet().Rows();
  auto value = [&](const std::string& name) {
    for (auto& r : rows)
      if (r.rfind(name + "\t", 0) == 0) return r.substr(name.size() + 1);
    return std::string("(none)");
  };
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
  std::vector<COLORREF> first = Pixels(z);
  EXPECT_EQ(first, FilePixels(DemoDir() + "\\STRIP.BMP", 0, 0, 48, 48));
  Pump(500);
  EXPECT_EQ(Pixels(z), first);  // no timer in design mode
  EXPECT_TRUE(LogOf("Zoetrope1_").empty());

  container_->Start();
  z = Named("Zoetrope1")->Window();
  std::set<std::vector<COLORREF>> seen;
  for (int i = 0; i < 10; ++i) {
    Pump(60);
    seen.insert(Pixels(z));
  }
  EXPECT_GE(seen.size(), 3u);  // 600 ms at 120 ms a frame
  EXPECT_FALSE(LogOf("Zoetrope1_Paint").empty());

  container_->End();
  z = Named("Zoetrope1")->Window();
  Pump(100);
  std::vector<COLORREF> still = Pixels(z);
  Pump(400);
  EXPECT_EQ(Pixels(z), still);
}

// Tapestry tiles its picture over its whole area; running, each painting fires BeginPaint
// and then EndPaint, in design mode none.
TEST_F(SamplesTest, TapestryTilesAndFiresBeginPaintThenEndPaint) {
  HWND t = Named("Tapestry1")->Window();
  RECT r;
  GetClientRect(t, &r);
  std::vector<COLORREF> all = Pixels(t);
  std::vector<COLORREF> tile = FilePixels(DemoDir() + "\\TILE.BMP", 0, 0, 32, 32);
  EXPECT_EQ(Part(all, r.right, 0, 0, 32, 32), tile);
  EXPECT_EQ(Part(all, r.right, 32, 64, 32, 32), tile);
  EXPECT_TRUE(LogOf("Tapestry1_").empty());

  container_->Start();
  t = Named("Tapestry1")->Window();
  Pump(100);
  container_->Log().Clear();
  InvalidateRect(t, nullptr, TRUE);
  UpdateWindow(t);
  EXPECT_EQ(LogOf("Tapestry1_"),
            (std::vector<std::string>{"Tapestry1_BeginPaint", "Tapestry1_EndPaint"}));
  container_->End();
}

// Beacon: green on the left while Value is True, red on the right while False; set from the
// sheet, and turned over by a click while the form runs.
TEST_F(SamplesTest, BeaconTurnsGreenAndRed) {
  auto lamps = [&] {
    HWND b = Named("Beacon1")->Window();
    std::vector<COLORREF> all = Pixels(b);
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
  ASSERT_TRUE(container_->Sheet().ChooseProperty("Value"));
  HWND combo = GetDlgItem(container_->Sheet().Window(), demo::PropertySheet::kComboId);
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  SendMessageA(container_->Sheet().Window(), WM_COMMAND,
               MAKEWPARAM(demo::PropertySheet::kComboId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  Pump(100);
  EXPECT_EQ(lamps(), std::make_pair(false, true));

  container_->Start();
  Pump(100);
  EXPECT_EQ(lamps(), std::make_pair(false, true));
  HWND b = Named("Beacon1")->Window();
  SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(b, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Pump(100);
  EXPECT_EQ(lamps(), std::make_pair(true, false));
  // Its one event, MouseMove, is raised by the host.
  SendMessageA(b, WM_MOUSEMOVE, 0, MAKELPARAM(7, 8));
  EXPECT_EQ(LogOf("Beacon1_").back(), "Beacon1_MouseMove (Button = 0, Shift = 0, X = 7, Y = 8)");
  container_->End();
  Pump(100);
  EXPECT_EQ(lamps(), std::make_pair(false, true));  // the design's value again
}

// "..." on each sample's About line opens its About box once.
TEST_F(SamplesTest, AboutBoxesOpenFromTheSheet) {
  struct Dialogs {
    std::vector<std::string> opened;
    int closed = 0;
  } dialogs;
  VBHostSetDialogListener(
      [](LPVOID user, HWND hDlg, LPCSTR name, BOOL opened, int) {
        auto* d = static_cast<Dialogs*>(user);
        if (opened) {
          char caption[64] = "";
          GetWindowTextA(hDlg, caption, sizeof caption);
          d->opened.push_back(std::string(name) + " " + caption);
          PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        } else
          ++d->closed;
      },
      &dialogs);
  for (const char* name : {"Zoetrope1", "Tapestry1", "Beacon1"}) {
    container_->TheForm().Select(Named(name));
    ASSERT_TRUE(container_->Sheet().ChooseProperty("About"));
    int closed = dialogs.closed;
    SendMessageA(GetDlgItem(container_->Sheet().Window(), demo::PropertySheet::kMoreId), BM_CLICK,
                 0, 0);
    for (int i = 0; i < 100 && dialogs.closed == closed; ++i) Pump(10);
  }
  VBHostSetDialogListener(nullptr, nullptr);
  EXPECT_EQ(dialogs.opened,
            (std::vector<std::string>{"ABOUT About Zoetrope", "ABOUT About Tapestry",
                                      "ABOUT About Beacon"}));
  EXPECT_EQ(dialogs.closed, 3);
}

TEST_F(SamplesTest, Screenshot) {
  container_->Start();
  container_->TheForm().Select(Named("Zoetrope1"));
  Pump(700);
  const char* dir = std::getenv("QUILLON_SCREENSHOT_DIR");
  if (!dir) GTEST_SKIP() << "QUILLON_SCREENSHOT_DIR is not set";
  // The screen's picture of the container, running.
  HWND frame = container_->Frame();
  RECT r;
  GetWindowRect(frame, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bmp);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  int size = ((w * 3 + 3) & ~3) * h;
  BITMAPFILEHEADER bfh{0x4D42, DWORD(sizeof bfh + sizeof bi.bmiHeader + size), 0, 0,
                       DWORD(sizeof bfh + sizeof bi.bmiHeader)};
  HANDLE f = CreateFileA((std::string(dir) + "\\demo-running.bmp").c_str(), GENERIC_WRITE, 0,
                         nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD n;
  WriteFile(f, &bfh, sizeof bfh, &n, nullptr);
  WriteFile(f, &bi.bmiHeader, sizeof bi.bmiHeader, &n, nullptr);
  WriteFile(f, bits, size, &n, nullptr);
  CloseHandle(f);
  SelectObject(memory, old);
  DeleteObject(bmp);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  container_->End();
}

// Each sample placed through the toolbox on an empty form and set through the sheet, as a
// user does it, then run.
class PlacedSamplesTest : public SamplesTest {
 protected:
  void SetUp() override {
    container_ = std::make_unique<Container>();
    ASSERT_TRUE(container_->Create(false));
    container_->SetAsker([this](const std::string& text, UINT) {
      asked_ += text + "\n";
      return IDOK;
    });
    ShowWindow(container_->Frame(), SW_SHOWNORMAL);
    SetWindowPos(container_->Frame(), HWND_TOP, 0, 0, 900, 640, 0);
    for (const char* lib : {"ZOETROPE.VBX", "TAPESTRY.VBX", "BEACON.VBX"})
      ASSERT_TRUE(container_->AddLibrary(DemoDir() + "\\" + lib)) << asked_;
    Pump(50);
  }

  Instance* PlaceWithTool(const char* className, int x, int y, int x2 = -1, int y2 = -1) {
    LPMODEL model = nullptr;
    for (int i = 0; i < VBHostModelCount(); ++i)
      if (std::strcmp(VBHostGetModel(i)->npszClassName, className) == 0) model = VBHostGetModel(i);
    HWND button = container_->TheToolbox().ButtonOf(model);
    if (!button) return nullptr;
    SendMessageA(button, BM_CLICK, 0, 0);
    HWND form = container_->TheForm().Window();
    SendMessageA(form, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    if (x2 >= 0) SendMessageA(form, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x2, y2));
    SendMessageA(form, WM_LBUTTONUP, 0, MAKELPARAM(x2 >= 0 ? x2 : x, x2 >= 0 ? y2 : y));
    return container_->TheForm().Selected();
  }

  void TypeValue(const std::string& property, const std::string& text) {
    ASSERT_TRUE(container_->Sheet().ChooseProperty(property)) << property;
    HWND edit = GetDlgItem(container_->Sheet().Window(), demo::PropertySheet::kEditId);
    SetWindowTextA(edit, text.c_str());
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    Pump(20);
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
  EXPECT_EQ(asked_, "");
  EXPECT_EQ(z->Name(), "Zoetrope1");
  EXPECT_EQ(t->Name(), "Tapestry1");
  EXPECT_EQ(b->Name(), "Beacon1");

  Pump(300);
  std::vector<COLORREF> design = Pixels(Named("Zoetrope1")->Window());
  EXPECT_EQ(design, FilePixels(DemoDir() + "\\STRIP.BMP", 0, 0, 48, 48));
  container_->Start();
  std::set<std::vector<COLORREF>> seen;
  for (int i = 0; i < 8; ++i) {
    Pump(60);
    seen.insert(Pixels(Named("Zoetrope1")->Window()));
  }
  EXPECT_GE(seen.size(), 3u);
  InvalidateRect(Named("Tapestry1")->Window(), nullptr, TRUE);
  UpdateWindow(Named("Tapestry1")->Window());
  std::vector<std::string> tapestry = LogOf("Tapestry1_");
  ASSERT_GE(tapestry.size(), 2u);
  EXPECT_EQ(tapestry[tapestry.size() - 2], "Tapestry1_BeginPaint");
  EXPECT_EQ(tapestry.back(), "Tapestry1_EndPaint");
  container_->End();
}

}  // namespace
