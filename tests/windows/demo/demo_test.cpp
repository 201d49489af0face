// The container of DEMO.EXE driven in-process with the host's test controls: placing through
// the toolbox, the property sheet, selecting, moving, resizing and deleting, design and run
// mode, the event log, the About box from the sheet, forms saved and opened, damaged forms,
// and libraries built from generated projects.
#include "container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using demo::Container;
using demo::Instance;

struct GizmoLog {
  int count;
  USHORT wp[64];
  LONG lp[64];
  LONG seen[64];
  int libMainCalls;
};

std::string Beside(const std::string& file) { return Container::ProgramDir() + "\\" + file; }

std::string TempPath(const std::string& name) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + name;
}

void Pump(DWORD ms = 0) {
  DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (ms) Sleep(5);
  } while (GetTickCount() - start < ms);
}

// A 24-bit bitmap file of w x h pixels, every one `color`.
void WriteBitmap(const std::string& path, int w, int h, COLORREF color) {
  int row = (w * 3 + 3) & ~3;
  std::vector<BYTE> pixels(row * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      pixels[y * row + x * 3] = GetBValue(color);
      pixels[y * row + x * 3 + 1] = GetGValue(color);
      pixels[y * row + x * 3 + 2] = GetRValue(color);
    }
  BITMAPINFOHEADER bih{sizeof bih, w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  BITMAPFILEHEADER bfh{0x4D42, DWORD(sizeof bfh + sizeof bih + pixels.size()), 0, 0,
                       DWORD(sizeof bfh + sizeof bih)};
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(&bfh), sizeof bfh);
  f.write(reinterpret_cast<const char*>(&bih), sizeof bih);
  f.write(reinterpret_cast<const char*>(pixels.data()), pixels.size());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

RECT PlaceOn(HWND form, const Instance* inst) {
  RECT r;
  GetWindowRect(inst->Window(), &r);
  MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The name of each row of the sheet ("Speed" of "Speed\t77").
std::vector<std::string> RowNames(const std::vector<std::string>& rows) {
  std::vector<std::string> names;
  for (const std::string& r : rows) names.push_back(r.substr(0, r.find('\t')));
  return names;
}

std::string RowOf(const std::vector<std::string>& rows, const std::string& name) {
  for (const std::string& r : rows)
    if (r.substr(0, r.find('\t')) == name) return r.substr(r.find('\t') + 1);
  return "(no row " + name + ")";
}

// Saves the screen's picture of a window to $QUILLON_SCREENSHOT_DIR/<name>.bmp.
void SaveScreenshot(HWND window, const char* name) {
  const char* dir = std::getenv("QUILLON_SCREENSHOT_DIR");
  if (!dir) return;
  RECT r;
  GetWindowRect(window, &r);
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
  std::ofstream f(std::string(dir) + "\\" + name + ".bmp", std::ios::binary);
  f.write(reinterpret_cast<const char*>(&bfh), sizeof bfh);
  f.write(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
  f.write(static_cast<const char*>(bits), size);
  SelectObject(memory, old);
  DeleteObject(bmp);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container_ = std::make_unique<Container>();
    ASSERT_TRUE(container_->Create(false));
    container_->SetAsker([this](const std::string& text, UINT) {
      asked_.push_back(text);
      return answer_;
    });
    ShowWindow(container_->Frame(), SW_SHOWNORMAL);
    SetWindowPos(container_->Frame(), HWND_TOP, 0, 0, 900, 640, 0);
    ASSERT_TRUE(container_->AddLibrary(Beside("GIZMO.VBX"))) << Asked();
    gizmo_ = ModelNamed("Gizmo");
    ASSERT_NE(gizmo_, nullptr);
    for (int i = 0; i < VBHostModelCount(); ++i)
      if (VBHostGetModel(i) == gizmo_) {
        auto logProc = reinterpret_cast<GizmoLog* (*)()>(
            reinterpret_cast<void (*)()>(GetProcAddress(VBHostModelModule(i), "GizmoLog")));
        ASSERT_NE(logProc, nullptr);
        log_ = logProc();
      }
    Pump();
  }

  void TearDown() override {
    container_.reset();
    EXPECT_EQ(VBHostModelCount(), 0);  // every library freed with the container
    EXPECT_EQ(VBGetMode(), MODE_DESIGN);
  }

  static LPMODEL ModelNamed(const char* name) {
    for (int i = 0; i < VBHostModelCount(); ++i)
      if (std::strcmp(VBHostGetModel(i)->npszClassName, name) == 0) return VBHostGetModel(i);
    return nullptr;
  }

  HWND Form() { return container_->TheForm().Window(); }
  HWND SheetItem(int id) { return GetDlgItem(container_->Sheet().Window(), id); }
  std::vector<std::string> Rows() { return container_->Sheet().Rows(); }

  std::string Asked() const {
    std::string all;
    for (auto& a : asked_) all += a + "\n";
    return all;
  }

  // A click on the toolbox button of `model`, as the button sends it.
  void ChooseTool(LPMODEL model) {
    HWND button = container_->TheToolbox().ButtonOf(model);
    ASSERT_NE(button, nullptr);
    SendMessageA(button, BM_CLICK, 0, 0);
    Pump();
  }

  void MouseOnForm(UINT msg, int x, int y, WPARAM keys = 0) {
    SendMessageA(Form(), msg, keys, At(x, y));
  }

  // Types into the sheet's edit and presses Enter.
  void TypeValue(const std::string& property, const std::string& text) {
    ASSERT_TRUE(container_->Sheet().ChooseProperty(property)) << property;
    HWND edit = SheetItem(demo::PropertySheet::kEditId);
    ASSERT_TRUE(IsWindowVisible(edit)) << property;
    SetWindowTextA(edit, text.c_str());
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
  }

  void ChooseValue(const std::string& property, int item) {
    ASSERT_TRUE(container_->Sheet().ChooseProperty(property)) << property;
    HWND combo = SheetItem(demo::PropertySheet::kComboId);
    ASSERT_TRUE(IsWindowVisible(combo)) << property;
    SendMessageA(combo, CB_SETCURSEL, item, 0);
    SendMessageA(container_->Sheet().Window(), WM_COMMAND,
                 MAKEWPARAM(demo::PropertySheet::kComboId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    Pump();
  }

  // The messages VBM_SETPROPERTY brought the control since `from`: (index, value) pairs.
  std::vector<std::pair<int, LONG>> SetSince(int from) const {
    std::vector<std::pair<int, LONG>> out;
    for (int i = from; i < log_->count; ++i) out.push_back({log_->wp[i], log_->lp[i]});
    return out;
  }

  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < container_->Log().Count(); ++i) lines.push_back(container_->Log().Line(i));
    return lines;
  }

  std::unique_ptr<Container> container_;
  LPMODEL gizmo_ = nullptr;
  GizmoLog* log_ = nullptr;
  std::vector<std::string> asked_;
  int answer_ = IDOK;
};

enum { IPROP_LEFT = 6, IPROP_TOP = 7, IPROP_WIDTH = 9, IPROP_Speed = 10, IPROP_Mood = 12 };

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

// The sheet lists the model's properties in the list's order, each with its value.
TEST_F(DemoTest, SheetListsTheModelsPropertiesWithTheirValues) {
  container_->Insert(gizmo_);
  std::vector<std::string> rows = Rows();
  const std::vector<std::string> expected = {
      "CtlName", "hWnd",  "Index", "About", "Enabled", "Height", "Left",  "Top",    "Visible",
      "Width",   "Speed", "Shade", "Mood",  "Ratio",   "Lit",    "Count", "Picture"};
  EXPECT_EQ(RowNames(rows), expected);
  EXPECT_EQ(RowOf(rows, "CtlName"), "Gizmo1");
  EXPECT_EQ(RowOf(rows, "Width"), "120");
  EXPECT_EQ(RowOf(rows, "Mood"), "0 - Calm");
  EXPECT_EQ(RowOf(rows, "Lit"), "False");
  EXPECT_EQ(RowOf(rows, "Picture"), "(None)");
  EXPECT_EQ(RowOf(rows, "Count"), "1000");  // asked of the control (PF_fGetMsg)
}

// Every change goes through VBSetControlProperty: the control sees VBM_SETPROPERTY with the
// value, and the sheet shows what the control then holds.
TEST_F(DemoTest, SheetSetsEveryKindOfValueThroughTheHost) {
  container_->Insert(gizmo_);
  int from = log_->count;
  TypeValue("Speed", "77");
  ChooseValue("Mood", 2);
  ChooseValue("Lit", 1);
  TypeValue("Shade", "&H000080FF&");
  TypeValue("Ratio", "2.5");
  TypeValue("Left", "33");
  std::string bmp = TempPath("demo_test_pic.bmp");
  WriteBitmap(bmp, 4, 3, RGB(0, 0, 255));
  TypeValue("Picture", bmp);
  EXPECT_TRUE(asked_.empty()) << Asked();

  std::vector<std::pair<int, LONG>> set = SetSince(from);
  ASSERT_GE(set.size(), 5u);
  EXPECT_EQ(set[0], std::make_pair(int(IPROP_Speed), LONG(77)));
  EXPECT_EQ(set[1], std::make_pair(int(IPROP_Mood), LONG(2)));
  EXPECT_EQ(set[2], std::make_pair(14, LONG(-1)));               // Lit True
  EXPECT_EQ(set[3], std::make_pair(11, LONG(0x000080FF)));       // Shade
  EXPECT_EQ(set[4], std::make_pair(int(IPROP_LEFT), LONG(33)));  // Ratio has no PF_fSetMsg
  std::vector<std::string> rows = Rows();
  EXPECT_EQ(RowOf(rows, "Speed"), "77");
  EXPECT_EQ(RowOf(rows, "Mood"), "2 - \"Wild\"");
  EXPECT_EQ(RowOf(rows, "Lit"), "True");
  EXPECT_EQ(RowOf(rows, "Shade"), "&H000080FF&");
  EXPECT_EQ(RowOf(rows, "Ratio"), "2.5");
  EXPECT_EQ(RowOf(rows, "Picture"), "(Bitmap) demo_test_pic.bmp");
  EXPECT_EQ(PlaceOn(Form(), container_->TheForm().Selected()).left, 33);

  // A value the property cannot take is refused with a message, and nothing is set.
  struct Bad {
    const char *property, *text, *says;
  };
  const Bad bad[] = {
      {"Speed", "fast", "Speed is a whole number"},
      {"Speed", "40000", "Speed is a whole number"},
      {"Shade", "&HXYZ&", "Shade is a colour"},
      {"Picture", "Z:\\nowhere\\none.bmp", "is not a picture file"},
      {"CtlName", "9lives", "a control name is a letter"},
      {"hWnd", "5", "cannot be set"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    asked_.clear();
    int before = log_->count;
    TypeValue(b.property, b.text);
    if (std::string(b.property) == "hWnd") {
      // Read-only: the edit does not take the value at all.
      EXPECT_TRUE(GetWindowLongA(SheetItem(demo::PropertySheet::kEditId), GWL_STYLE) & ES_READONLY);
      EXPECT_TRUE(asked_.empty());
      continue;
    }
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_NE(asked_[0].find(b.says), std::string::npos) << asked_[0];
    EXPECT_EQ(log_->count, before);
  }
  EXPECT_EQ(RowOf(Rows(), "Speed"), "77");
  DeleteFileA(bmp.c_str());
}

// Design mode: selection by a click, moving and resizing by mouse and keys, each through the
// control's Left, Top, Width and Height; Delete removes it.
TEST_F(DemoTest, InstancesAreSelectedMovedResizedAndDeleted) {
  Instance* a = container_->Insert(gizmo_);
  Instance* b = container_->Insert(gizmo_);
  ASSERT_TRUE(a && b);
  RECT ra = PlaceOn(Form(), a);
  // The mouse never reaches a control in design mode: it passes through to the form.
  EXPECT_EQ(SendMessageA(a->Window(), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  MouseOnForm(WM_LBUTTONDOWN, ra.left + 5, ra.top + 5, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, ra.left + 5, ra.top + 5);
  EXPECT_EQ(container_->TheForm().Selected(), a);
  EXPECT_EQ(container_->Sheet().Shown(), a);

  // A drag moves it.
  int from = log_->count;
  MouseOnForm(WM_LBUTTONDOWN, ra.left + 5, ra.top + 5, MK_LBUTTON);
  MouseOnForm(WM_MOUSEMOVE, ra.left + 45, ra.top + 25, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, ra.left + 45, ra.top + 25);
  RECT moved = PlaceOn(Form(), a);
  EXPECT_EQ(moved.left, ra.left + 40);
  EXPECT_EQ(moved.top, ra.top + 20);
  std::vector<std::pair<int, LONG>> set = SetSince(from);
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0], std::make_pair(int(IPROP_LEFT), LONG(ra.left + 40)));
  EXPECT_EQ(set[1], std::make_pair(int(IPROP_TOP), LONG(ra.top + 20)));
  EXPECT_EQ(RowOf(Rows(), "Left"), std::to_string(ra.left + 40));

  // The bottom right handle resizes it.
  MouseOnForm(WM_LBUTTONDOWN, moved.right + 2, moved.bottom + 2, MK_LBUTTON);
  MouseOnForm(WM_MOUSEMOVE, moved.right + 12, moved.bottom - 8, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, moved.right + 12, moved.bottom - 8);
  RECT sized = PlaceOn(Form(), a);
  EXPECT_EQ(sized.left, moved.left);
  EXPECT_EQ(sized.right - sized.left, moved.right - moved.left + 10);
  EXPECT_EQ(sized.bottom - sized.top, moved.bottom - moved.top - 10);

  // Keys: arrows move by a pixel, with Shift they resize, Tab goes to the next instance.
  SendMessageA(Form(), WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageA(Form(), WM_KEYDOWN, VK_DOWN, 0);
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(Form(), WM_KEYDOWN, VK_RIGHT, 0);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  RECT keyed = PlaceOn(Form(), a);
  EXPECT_EQ(keyed.left, sized.left + 1);
  EXPECT_EQ(keyed.top, sized.top + 1);
  EXPECT_EQ(keyed.right - keyed.left, sized.right - sized.left + 1);
  SendMessageA(Form(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(container_->TheForm().Selected(), b);

  // A click on the bare form selects nothing; Delete removes the selected one.
  MouseOnForm(WM_LBUTTONDOWN, 600, 400, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, 600, 400);
  EXPECT_EQ(container_->TheForm().Selected(), nullptr);
  EXPECT_EQ(container_->Sheet().Shown(), nullptr);
  container_->TheForm().Select(b);
  HWND gone = b->Window();
  SendMessageA(Form(), WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_FALSE(IsWindow(gone));
  ASSERT_EQ(container_->TheForm().Instances().size(), 1u);
  EXPECT_EQ(container_->TheForm().Selected(), a);
}

// The real mouse, through the system's hit testing: in design mode a click on an instance
// is the form's (the control never sees it) and a drag moves it; in run mode the click is
// the control's.
TEST_F(DemoTest, RealMouseSelectsAndDragsInDesignAndClicksInRun) {
  Instance* a = container_->Insert(gizmo_);
  Instance* b = container_->Insert(gizmo_);
  ASSERT_TRUE(a && b);
  SetForegroundWindow(container_->Frame());
  Pump(50);
  auto centre = [](HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  auto input = [&](POINT at, DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
    Pump(30);
  };
  ASSERT_EQ(container_->TheForm().Selected(), b);
  POINT p = centre(a->Window());
  input(p, MOUSEEVENTF_LEFTDOWN);
  input(p, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(container_->TheForm().Selected(), a);
  RECT before = PlaceOn(Form(), a);
  input(p, MOUSEEVENTF_LEFTDOWN);
  input(POINT{p.x + 20, p.y + 10}, 0);
  input(POINT{p.x + 30, p.y + 15}, 0);
  input(POINT{p.x + 30, p.y + 15}, MOUSEEVENTF_LEFTUP);
  RECT after = PlaceOn(Form(), a);
  EXPECT_EQ(after.left, before.left + 30);
  EXPECT_EQ(after.top, before.top + 15);
  EXPECT_EQ(container_->Log().Count(), 0);

  container_->Start();
  Pump(50);
  Instance* runB = container_->TheForm().FindByName("Gizmo2");
  ASSERT_NE(runB, nullptr);
  container_->Log().Clear();
  RECT rb;
  GetWindowRect(runB->Window(), &rb);
  p = POINT{rb.right - 4, rb.bottom - 4};  // clear of Gizmo1, which the drag moved over it
  input(p, MOUSEEVENTF_LEFTDOWN);
  input(p, MOUSEEVENTF_LEFTUP);
  std::vector<std::string> lines = LogLines();
  std::string all;
  for (auto& l : lines) all += l + "\n";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Gizmo2_Click"), lines.end()) << all;
  container_->End();
}

// Run mode makes the form anew: VBGetMode gives 2, the instances come back with their
// design values, events are logged in order, and End restores the design.
TEST_F(DemoTest, RunModeFollowsTheDesignAndLogsEvents) {
  Instance* a = container_->Insert(gizmo_);
  TypeValue("Speed", "12");
  RECT design = PlaceOn(Form(), a);
  SendMessageA(container_->Frame(), WM_COMMAND, 1203 /* F5: Run > Start */, 0);
  ASSERT_TRUE(container_->Running());
  EXPECT_EQ(VBGetMode(), MODE_RUN);
  ASSERT_EQ(container_->TheForm().Instances().size(), 1u);
  Instance* run = container_->TheForm().Instances()[0].get();
  EXPECT_EQ(SendMessageA(run->Window(), WM_USER + 2, 0, 0), MODE_RUN);  // the control's VBGetMode
  EXPECT_EQ(run->Name(), "Gizmo1");
  RECT runPlace = PlaceOn(Form(), run);
  EXPECT_TRUE(EqualRect(&design, &runPlace));
  EXPECT_EQ(RowOf(Rows(), "Speed"), "12");
  EXPECT_NE(SendMessageA(run->Window(), WM_NCHITTEST, 0, MAKELPARAM(0, 0)), HTTRANSPARENT);

  container_->Log().Clear();
  SendMessageA(run->Window(), WM_USER + 1, 0, 1);  // the control fires Moved
  SendMessageA(run->Window(), WM_MOUSEMOVE, MK_LBUTTON, At(3, 4));
  SendMessageA(run->Window(), WM_LBUTTONUP, 0, At(3, 4));
  SendMessageA(run->Window(), WM_USER + 1, 0, 3);  // Paint
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"Gizmo1_Moved",
                                      "Gizmo1_MouseMove (Button = 1, Shift = 0, X = 3, Y = 4)",
                                      "Gizmo1_Click", "Gizmo1_Paint"}));
  // A change while running lasts until End.
  TypeValue("Speed", "99");
  EXPECT_EQ(RowOf(Rows(), "Speed"), "99");

  SendMessageA(container_->Frame(), WM_COMMAND, 1203, 0);
  EXPECT_FALSE(container_->Running());
  EXPECT_EQ(VBGetMode(), MODE_DESIGN);
  ASSERT_EQ(container_->TheForm().Instances().size(), 1u);
  Instance* back = container_->TheForm().Instances()[0].get();
  EXPECT_EQ(SendMessageA(back->Window(), WM_USER + 2, 0, 0), MODE_DESIGN);
  EXPECT_EQ(RowOf(Rows(), "Speed"), "12");
  // In design mode the host raises no events.
  int lines = container_->Log().Count();
  SendMessageA(back->Window(), WM_MOUSEMOVE, 0, At(3, 4));
  EXPECT_EQ(container_->Log().Count(), lines);
  // Clear empties the log.
  SendMessageA(GetDlgItem(container_->Log().Window(), demo::EventLog::kClearId), BM_CLICK, 0, 0);
  EXPECT_EQ(container_->Log().Count(), 0);
}

// "..." on the About line sends VBM_INITPROPPOPUP; the control opens its About box once.
TEST_F(DemoTest, AboutBoxOpensFromTheSheet) {
  struct Dialogs {
    std::vector<std::string> opened;
    int closed = 0;
  } dialogs;
  VBHostSetDialogListener(
      [](LPVOID user, HWND hDlg, LPCSTR name, BOOL opened, int) {
        auto* d = static_cast<Dialogs*>(user);
        if (opened) {
          d->opened.push_back(name);
          PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        } else
          ++d->closed;
      },
      &dialogs);
  container_->Insert(gizmo_);
  ASSERT_TRUE(container_->Sheet().ChooseProperty("About"));
  HWND more = SheetItem(demo::PropertySheet::kMoreId);
  EXPECT_TRUE(IsWindowEnabled(more));
  SendMessageA(more, BM_CLICK, 0, 0);
  for (int i = 0; i < 100 && dialogs.closed == 0; ++i) Pump(10);
  VBHostSetDialogListener(nullptr, nullptr);
  EXPECT_EQ(dialogs.opened, std::vector<std::string>{"ABOUT"});
  EXPECT_EQ(dialogs.closed, 1);
  // Standard properties have no "...".
  ASSERT_TRUE(container_->Sheet().ChooseProperty("Left"));
  EXPECT_FALSE(IsWindowEnabled(more));
}

// "..." of a colour opens the colour chooser, of a picture a file dialog for bitmaps; both
// belong to the container's window, and Cancel sets nothing.
TEST_F(DemoTest, ColourAndPictureOpenTheirChoosers) {
  container_->Insert(gizmo_);
  struct Seen {
    HWND owner;
    std::vector<std::string> captions;
    std::vector<HWND> owners;
  } seen{container_->Frame(), {}, {}};
  static Seen* g_seen;
  g_seen = &seen;
  // Inside the chooser's modal loop: whatever popup the frame has now is answered Cancel.
  UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = GetLastActivePopup(g_seen->owner);
    if (popup && popup != g_seen->owner && IsWindowVisible(popup)) {
      char caption[64] = "";
      GetWindowTextA(popup, caption, sizeof caption);
      g_seen->captions.push_back(caption);
      g_seen->owners.push_back(GetWindow(popup, GW_OWNER));
      PostMessageA(popup, WM_COMMAND, IDCANCEL, 0);
    }
  });
  int from = log_->count;
  for (const char* property : {"Shade", "Picture"}) {
    ASSERT_TRUE(container_->Sheet().ChooseProperty(property));
    HWND more = SheetItem(demo::PropertySheet::kMoreId);
    ASSERT_TRUE(IsWindowEnabled(more)) << property;
    SendMessageA(more, BM_CLICK, 0, 0);
  }
  KillTimer(nullptr, timer);
  ASSERT_EQ(seen.captions.size(), 2u);
  EXPECT_EQ(seen.captions[1], "Picture");
  EXPECT_EQ(seen.owners[0], container_->Frame());
  EXPECT_EQ(seen.owners[1], container_->Frame());
  EXPECT_EQ(log_->count, from);  // cancelled: nothing set
  EXPECT_TRUE(asked_.empty()) << Asked();
}

// A saved form is a readable text; opened again it holds the same instances and values.
TEST_F(DemoTest, SavedFormOpensWithTheSameInstancesAndValues) {
  std::string bmp = TempPath("demo_round.bmp");
  WriteBitmap(bmp, 6, 6, RGB(255, 0, 0));
  container_->Insert(gizmo_);
  TypeValue("Speed", "-5");
  ChooseValue("Mood", 1);
  TypeValue("Picture", bmp);
  TypeValue("Ratio", "0.25");
  Instance* second = container_->Insert(gizmo_);
  TypeValue("CtlName", "Lamp");
  ChooseValue("Lit", 1);
  TypeValue("Left", "150");
  TypeValue("Top", "90");
  TypeValue("Width", "64");
  EXPECT_EQ(second->Name(), "Lamp");
  EXPECT_TRUE(asked_.empty()) << Asked();

  auto snapshot = [&] {
    std::vector<std::vector<std::string>> all;
    for (auto& inst : container_->TheForm().Instances()) {
      container_->TheForm().Select(inst.get());
      std::vector<std::string> rows = Rows();
      rows.erase(rows.begin() + 1);  // hWnd differs from window to window
      all.push_back(rows);
    }
    return all;
  };
  auto before = snapshot();
  std::string path = TempPath("demo_round.frm");
  ASSERT_TRUE(container_->SaveForm(path));
  std::string text = ReadFile(path);
  EXPECT_NE(text.find("Library \"GIZMO.VBX\""), std::string::npos) << text;  // beside the program
  EXPECT_NE(text.find("Begin Gizmo Lamp\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    Speed = -5\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    Picture = \"demo_round.bmp\"\r\n"), std::string::npos)
      << text;  // beside the form
  EXPECT_NE(text.find("    Left = 150\r\n"), std::string::npos) << text;

  container_->NewForm();
  EXPECT_TRUE(container_->TheForm().Instances().empty());
  ASSERT_TRUE(container_->OpenForm(path));
  EXPECT_TRUE(asked_.empty()) << Asked();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(container_->FormPath(), path);
  DeleteFileA(path.c_str());
  DeleteFileA(bmp.c_str());
}

// File > New (and Open, and closing) asks before a changed form is lost: Cancel keeps it,
// Yes saves it first, No drops it; an unchanged form is not asked about.
TEST_F(DemoTest, ChangedFormsAreNotLostUnasked) {
  const int kNew = 1001;
  std::string path = TempPath("demo_changed.frm");
  container_->Insert(gizmo_);
  answer_ = IDCANCEL;
  SendMessageA(container_->Frame(), WM_COMMAND, kNew, 0);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "Save the changes to the form?");
  EXPECT_EQ(container_->TheForm().Instances().size(), 1u);

  ASSERT_TRUE(container_->SaveForm(path));
  TypeValue("Speed", "8");
  answer_ = IDYES;  // the form has a file: saved there without a dialog
  SendMessageA(container_->Frame(), WM_COMMAND, kNew, 0);
  EXPECT_TRUE(container_->TheForm().Instances().empty());
  EXPECT_NE(ReadFile(path).find("Speed = 8"), std::string::npos);

  container_->Insert(gizmo_);
  answer_ = IDNO;
  asked_.clear();
  SendMessageA(container_->Frame(), WM_COMMAND, kNew, 0);
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_TRUE(container_->TheForm().Instances().empty());
  asked_.clear();
  SendMessageA(container_->Frame(), WM_COMMAND, kNew, 0);
  EXPECT_TRUE(asked_.empty());
  DeleteFileA(path.c_str());
}

// A damaged form opens with one clear message and keeps what it can; it never crashes.
TEST_F(DemoTest, DamagedFormsOpenWithAMessageAndKeepTheRest) {
  struct Case {
    std::string text;
    const char* says;
    size_t instances;
  };
  const Case cases[] = {
      {"Library \"NOWHERE.VBX\"\nBegin Gizmo Gizmo1\nEnd\n", "the library NOWHERE.VBX is missing",
       1},
      {"Begin Widget Widget1\nEnd\nBegin Gizmo Gizmo1\nEnd\n",
       "Line 1: Widget1: no loaded library has the control Widget", 1},
      {"Begin Gizmo Gizmo1\n  Colour = 3\n  Speed = 9\nEnd\n",
       "Line 2: Gizmo1: the control Gizmo has no property Colour", 1},
      {"Begin Gizmo Gizmo1\n  Speed = lots\nEnd\n", "Line 2: Gizmo1.Speed: Speed is a whole number",
       1},
      {"Begin Gizmo Gizmo1\n  Picture = \"gone.bmp\"\nEnd\n", "is not a picture file", 1},
      {"Begin Gizmo Gizmo1\n  Left = wide\nEnd\n", "is not a place in pixels", 1},
      {"Begin Gizmo Gizmo1\nEnd\nBegin Gizmo Gizmo1\nEnd\n", nullptr,
       2},  // a second name is renumbered
      {"On Gizmo1 Click Toggle Nobody Lit\nBegin Gizmo Gizmo1\nEnd\n",
       "names a control the form does not have", 1},
      {"Begin Gizmo Gizmo1\n  Speed = 3\n", "has no End", 1},
  };
  std::string path = TempPath("demo_damaged.frm");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile(path, c.text);
    asked_.clear();
    container_->OpenForm(path);
    if (c.says) {
      ASSERT_EQ(asked_.size(), 1u);
      EXPECT_NE(asked_[0].find(c.says), std::string::npos) << asked_[0];
    } else
      EXPECT_TRUE(asked_.empty()) << Asked();
    EXPECT_EQ(container_->TheForm().Instances().size(), c.instances);
  }
  // The renumbered twin, and a property after a refused one still set.
  WriteFile(path, "Begin Gizmo Gizmo1\nEnd\nBegin Gizmo Gizmo1\nEnd\n");
  container_->OpenForm(path);
  EXPECT_EQ(container_->TheForm().Instances()[1]->Name(), "Gizmo2");
  WriteFile(path, "Begin Gizmo Gizmo1\n  Colour = 3\n  Speed = 9\nEnd\n");
  container_->OpenForm(path);
  EXPECT_EQ(RowOf(Rows(), "Speed"), "9");
  // Junk of the form file's own characters: every line refused or kept, nothing breaks.
  std::string junk;
  unsigned seed = 12345;
  const char alphabet[] = "Begin End Library On Toggle = \"\"' Gizmo1 Speed -32768 &H\r\n\t,.()";
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245 + 12345;
    junk += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
  }
  WriteFile(path, junk);
  asked_.clear();
  EXPECT_TRUE(container_->OpenForm(path));
  EXPECT_LE(asked_.size(), 1u);
  EXPECT_LT(asked_.empty() ? 0 : std::count(asked_[0].begin(), asked_[0].end(), '\n'), 20);

  // A file that is no form at all, or is not there, is refused and the form stays.
  struct Refused {
    std::string text;
    const char* says;
  };
  const Refused refused[] = {
      {std::string("MZ\x90\0\3\0\0\0\4\0", 10), "is not a form file"},
      {"", "cannot be opened"},
  };
  size_t before = container_->TheForm().Instances().size();
  for (const Refused& r : refused) {
    asked_.clear();
    if (r.text.empty())
      DeleteFileA(path.c_str());
    else
      WriteFile(path, r.text);
    EXPECT_FALSE(container_->OpenForm(path));
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_NE(asked_[0].find(r.says), std::string::npos) << asked_[0];
    EXPECT_EQ(container_->TheForm().Instances().size(), before);
  }
}

// A form's action: a click on one control turns over another's Boolean property.
TEST_F(DemoTest, ActionsRunOnEventsWhileTheFormRuns) {
  std::string path = TempPath("demo_action.frm");
  WriteFile(path,
            "Begin Gizmo Gizmo1\nEnd\nBegin Gizmo Gizmo2\n  Left = 200\nEnd\n"
            "On Gizmo1 Click Toggle Gizmo2 Lit\n");
  ASSERT_TRUE(container_->OpenForm(path)) << Asked();
  EXPECT_TRUE(asked_.empty()) << Asked();
  auto lit = [&] {
    Instance* two = container_->TheForm().FindByName("Gizmo2");
    SHORT v = 0;
    VBGetControlProperty(two->hctl, 14, &v);
    return v;
  };
  HWND one = container_->TheForm().FindByName("Gizmo1")->Window();
  SendMessageA(one, WM_LBUTTONUP, 0, At(1, 1));  // design mode: no event, no action
  EXPECT_EQ(lit(), 0);
  container_->Start();
  one = container_->TheForm().FindByName("Gizmo1")->Window();
  SendMessageA(one, WM_LBUTTONUP, 0, At(1, 1));
  EXPECT_EQ(lit(), -1);
  SendMessageA(one, WM_LBUTTONUP, 0, At(1, 1));
  EXPECT_EQ(lit(), 0);
  container_->End();
  // Saved again, the action stays; it follows a control that is renamed.
  ASSERT_TRUE(container_->SaveForm(path));
  EXPECT_NE(ReadFile(path).find("On Gizmo1 Click Toggle Gizmo2 Lit"), std::string::npos);
  container_->TheForm().Select(container_->TheForm().FindByName("Gizmo2"));
  TypeValue("CtlName", "Lamp");
  ASSERT_EQ(container_->Actions().size(), 1u);
  EXPECT_EQ(container_->Actions()[0].target, "Lamp");
  container_->Start();
  SendMessageA(container_->TheForm().FindByName("Gizmo1")->Window(), WM_LBUTTONUP, 0, At(1, 1));
  SHORT v = 0;
  VBGetControlProperty(container_->TheForm().FindByName("Lamp")->hctl, 14, &v);
  EXPECT_EQ(v, -1);
  container_->End();
  // Deleting a control takes its actions with it.
  container_->TheForm().Delete(container_->TheForm().FindByName("Lamp"));
  EXPECT_TRUE(container_->Actions().empty());
  DeleteFileA(path.c_str());
}

// The keys reach each part through the program's own message loop: F5 runs and ends, F4
// goes to the sheet, Enter in the sheet's edit sets the value, Tab and Delete on the form.
TEST_F(DemoTest, KeysWorkThroughTheMessageLoop) {
  Instance* a = container_->Insert(gizmo_);
  Instance* b = container_->Insert(gizmo_);
  ASSERT_TRUE(a && b);
  SetForegroundWindow(container_->Frame());
  auto press = [&](HWND to, UINT key) {
    PostMessageA(to, WM_KEYDOWN, key, 0);
    PostMessageA(to, WM_KEYUP, key, 0xC0000000);
    MSG msg;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 100)
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!container_->TranslateAccelerator(&msg)) {
          TranslateMessage(&msg);
          DispatchMessageA(&msg);
        }
  };
  SetFocus(Form());
  press(Form(), VK_F5);
  EXPECT_TRUE(container_->Running());
  press(GetFocus(), VK_F5);
  EXPECT_FALSE(container_->Running());
  press(GetFocus(), VK_F4);
  EXPECT_EQ(GetFocus(), SheetItem(demo::PropertySheet::kListId));
  ASSERT_TRUE(container_->Sheet().ChooseProperty("Speed"));
  HWND edit = SheetItem(demo::PropertySheet::kEditId);
  SetFocus(edit);
  SetWindowTextA(edit, "31");
  press(edit, VK_RETURN);
  EXPECT_EQ(RowOf(Rows(), "Speed"), "31");
  EXPECT_EQ(GetFocus(), edit);  // Enter set the value and left the focus where it was
  press(edit, VK_F6);
  EXPECT_EQ(GetFocus(), Form());
  Instance* before = container_->TheForm().Selected();
  press(Form(), VK_TAB);
  EXPECT_NE(container_->TheForm().Selected(), before);
  press(Form(), VK_DELETE);
  EXPECT_EQ(container_->TheForm().Instances().size(), 1u);
}

// The property flags: a hidden property is not listed, one not writable at run time is
// read-only while the form runs, a default value shows; a text keeps its quotes through a
// saved form; a custom event's parameters are logged by name with their values.
TEST_F(DemoTest, PropertyFlagsTextsAndEventParameters) {
  ASSERT_TRUE(container_->AddLibrary(Beside("FLAGS.VBX"))) << Asked();
  LPMODEL flags = ModelNamed("Flags");
  ASSERT_NE(flags, nullptr);
  container_->Insert(flags);
  EXPECT_EQ(RowNames(Rows()),
            (std::vector<std::string>{"CtlName", "hWnd", "Index", "Left", "Top", "Width", "Height",
                                      "Label", "DesignOnly", "Level"}));
  EXPECT_EQ(RowOf(Rows(), "Level"), "42");
  TypeValue("Label", "He said \"hi\" = yes");
  TypeValue("DesignOnly", "7");
  EXPECT_EQ(RowOf(Rows(), "Label"), "He said \"hi\" = yes");
  EXPECT_EQ(RowOf(Rows(), "DesignOnly"), "7");

  std::string path = TempPath("demo_flags.frm");
  ASSERT_TRUE(container_->SaveForm(path));
  EXPECT_NE(ReadFile(path).find("    Label = \"He said \"\"hi\"\" = yes\"\r\n"), std::string::npos)
      << ReadFile(path);
  container_->NewForm();
  ASSERT_TRUE(container_->OpenForm(path));
  EXPECT_TRUE(asked_.empty()) << Asked();
  EXPECT_EQ(RowOf(Rows(), "Label"), "He said \"hi\" = yes");
  DeleteFileA(path.c_str());

  container_->Start();
  ASSERT_TRUE(container_->Sheet().ChooseProperty("DesignOnly"));
  EXPECT_TRUE(GetWindowLongA(SheetItem(demo::PropertySheet::kEditId), GWL_STYLE) & ES_READONLY);
  asked_.clear();
  EXPECT_FALSE(container_->SetProperty(*container_->TheForm().Selected(), 9 /* DesignOnly */, "8"));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "DesignOnly cannot be set while the form runs.");
  EXPECT_EQ(RowOf(Rows(), "DesignOnly"), "7");
  ASSERT_TRUE(container_->Sheet().ChooseProperty("Level"));
  EXPECT_FALSE(GetWindowLongA(SheetItem(demo::PropertySheet::kEditId), GWL_STYLE) & ES_READONLY);
  container_->Log().Clear();
  SendMessageA(container_->TheForm().Selected()->Window(), WM_USER + 1, 0, 0);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Flags1_Moved (X = 3, Y = 70000, Speed = 1.5)"});
  container_->End();
}

// File > Remove Control unloads a library, with its instances after a question, so that
// another library of the same class (the two builds of a control) can take its place.
TEST_F(DemoTest, RemoveControlUnloadsALibraryAndItsInstances) {
  const int kRemoveFirst = 3000;
  ASSERT_TRUE(container_->AddLibrary(Beside("FLAGS.VBX")));
  LPMODEL flags = ModelNamed("Flags");
  container_->Insert(flags);
  container_->Insert(gizmo_);
  ASSERT_EQ(container_->Libraries().size(), 2u);
  answer_ = IDNO;
  SendMessageA(container_->Frame(), WM_COMMAND, kRemoveFirst + 1, 0);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "Remove FLAGS.VBX and its 1 control from the form?");
  EXPECT_EQ(container_->TheForm().Instances().size(), 2u);
  answer_ = IDYES;
  SendMessageA(container_->Frame(), WM_COMMAND, kRemoveFirst + 1, 0);
  EXPECT_EQ(ModelNamed("Flags"), nullptr);
  ASSERT_EQ(container_->TheForm().Instances().size(), 1u);
  EXPECT_EQ(container_->TheForm().Instances()[0]->Model(), gizmo_);
  EXPECT_EQ(container_->TheToolbox().ButtonOf(flags), nullptr);
  ASSERT_EQ(container_->Libraries().size(), 1u);
  // Loaded again, it works as before.
  ASSERT_TRUE(container_->AddLibrary(Beside("FLAGS.VBX")));
  EXPECT_NE(container_->Insert(ModelNamed("Flags")), nullptr);
}

// Libraries that fail to load say why, as vbhost does, in a message box.
TEST_F(DemoTest, AddControlReportsTheHostsMessage) {
  struct Case {
    std::string file;
    const char* says;
  };
  const Case cases[] = {
      {"NOINIT.DLL", "is not a control library: it has no VBINITCC"},
      {"FAILINIT.VBX", "VBINITCC failed"},
      {"MISSING.VBX", "no such file"},
  };
  for (const Case& c : cases) {
    asked_.clear();
    EXPECT_FALSE(container_->AddLibrary(Beside(c.file)));
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_NE(asked_[0].find(c.says), std::string::npos) << asked_[0];
  }
  EXPECT_EQ(VBHostModelCount(), 1);
  // Loading one library twice keeps one.
  EXPECT_TRUE(container_->AddLibrary(Beside("GIZMO.VBX")));
  EXPECT_EQ(VBHostModelCount(), 1);
}

// Libraries built from generated projects: a C project quillon-gen wrote (EVERY.DLL, every
// property flag on one property, PF_fNoShow among them), a Delphi project it wrote, built
// with Free Pascal (COMBO.DLL), and the host's Delphi-shaped GADGET.DLL. Each loads, shows in the
// toolbox, and its sheet lists exactly the properties its model shows.
TEST_F(DemoTest, GeneratedLibrariesLoadAndListTheirModelsProperties) {
  struct Case {
    const char* file;
    const char* className;
    const char* hidden;
  };
  const Case cases[] = {{"EVERY.DLL", "Every", "PShort"},
                        {"COMBO.DLL", "Picker", nullptr},
                        {"GADGET.DLL", "Gadget", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(container_->AddLibrary(Beside(c.file))) << Asked();
    LPMODEL model = ModelNamed(c.className);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(container_->TheToolbox().ButtonOf(model), nullptr);
    ASSERT_NE(container_->Insert(model), nullptr);
    // Expected: the model's list, standard entries by their host names, custom ones by
    // their own, less those the model hides.
    std::vector<std::string> expected;
    for (int i = 0; i < VBHostPropertyCount(model); ++i) {
      PPROPINFO pi = model->npproplist[i];
      if (LPCSTR std = VBHostStdPropertyName(pi))
        expected.push_back(std);
      else if (!(pi->fl & PF_fNoShow))
        expected.push_back(pi->npszName);
    }
    std::vector<std::string> names = RowNames(Rows());
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(lstrcmpiA(names[i].c_str(), expected[i].c_str()), 0)
          << names[i] << " / " << expected[i];
    if (c.hidden) {
      EXPECT_EQ(std::find(names.begin(), names.end(), c.hidden), names.end());
    }
  }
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
  HMODULE module = nullptr;
  for (int i = 0; i < VBHostModelCount(); ++i)
    if (VBHostGetModel(i) == every) module = VBHostModelModule(i);
  HWND button = container_->TheToolbox().ButtonOf(every);
  ASSERT_NE(button, nullptr);
  auto matches = [&](int id) {
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
    Pump(50);
    HBITMAP bmp = LoadBitmapA(module, MAKEINTRESOURCEA(id));
    if (!bmp) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bmp);
    RECT r;
    GetWindowRect(button, &r);
    int x0 = (r.left + r.right - 28) / 2, y0 = (r.top + r.bottom - 28) / 2;
    int differ = 0;
    for (int y = 0; y < 28; ++y)
      for (int x = 0; x < 28; ++x)
        differ += GetPixel(memory, x, y) != GetPixel(screen, x0 + x, y0 + y);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(bmp);
    return differ == 0;
  };
  EXPECT_TRUE(matches(every->idBmpPalette));
  ChooseTool(every);
  EXPECT_TRUE(matches(every->idBmpPalette + 1));
  SaveScreenshot(container_->Frame(), "demo-toolbox");
}

}  // namespace

namespace {

// DEMO.EXE itself, started as a user starts it.
class DemoProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exe_ = DEMO_EXE;
    for (char& ch : exe_)
      if (ch == '/') ch = '\\';
    if (exe_[0] == '\\') exe_ = "Z:" + exe_;
    ASSERT_NE(GetFileAttributesA(exe_.c_str()), INVALID_FILE_ATTRIBUTES) << exe_;
  }

  void TearDown() override {
    if (process_.hProcess) {
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
  }

  bool Start(const std::string& arguments) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string command = "\"" + exe_ + "\" " + arguments;
    return CreateProcessA(exe_.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &si, &process_);
  }

  // The program's main window, once it is up.
  HWND WaitForFrame() {
    struct Find {
      DWORD pid;
      HWND found = nullptr;
    } find{process_.dwProcessId};
    for (int i = 0; i < 400 && !find.found; ++i) {
      EnumWindows(
          [](HWND w, LPARAM lp) {
            auto* f = reinterpret_cast<Find*>(lp);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            char cls[32] = "";
            GetClassNameA(w, cls, sizeof cls);
            if (pid == f->pid && std::strcmp(cls, "DemoContainer") == 0 && IsWindowVisible(w)) {
              f->found = w;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&find));
      if (!find.found) Sleep(25);
    }
    return find.found;
  }

  // The texts of a window's children of one class, in z order.
  static std::vector<std::string> ChildTexts(HWND parent, const char* cls) {
    std::vector<std::string> texts;
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char c[64] = "", t[128] = "";
      GetClassNameA(w, c, sizeof c);
      GetWindowTextA(w, t, sizeof t);
      if (lstrcmpiA(c, cls) == 0) texts.push_back(t);
    }
    return texts;
  }

  bool Ends() { return WaitForSingleObject(process_.hProcess, 10000) == WAIT_OBJECT_0; }

  std::string exe_;
  PROCESS_INFORMATION process_{};
};

TEST_F(DemoProgramTest, StartsWithTheFormNamedOnItsCommandLine) {
  std::string form = TempPath("demo_cmdline.frm");
  WriteFile(form, "Library \"" + Beside("GIZMO.VBX") +
                      "\"\r\nBegin Gizmo Probe1\r\n    Left = 40\r\nEnd\r\n"
                      "Begin Gizmo Probe2\r\n    Left = 200\r\nEnd\r\n");
  ASSERT_TRUE(Start("\"" + form + "\""));
  HWND frame = WaitForFrame();
  ASSERT_NE(frame, nullptr);
  char title[128] = "";
  for (int i = 0; i < 200 && !std::strstr(title, "demo_cmdline.frm"); ++i, Sleep(25))
    GetWindowTextA(frame, title, sizeof title);
  EXPECT_STREQ(title, "Quillon Demo - demo_cmdline.frm [design]");
  HWND formWindow = FindWindowExA(frame, nullptr, "DemoForm", nullptr);
  ASSERT_NE(formWindow, nullptr);
  EXPECT_EQ(ChildTexts(formWindow, "Gizmo").size(), 2u);
  HWND toolbox = FindWindowExA(frame, nullptr, "DemoToolbox", nullptr);
  // The pointer, the samples beside the program when they are built, and the form's Gizmo.
  std::vector<std::string> tools = ChildTexts(toolbox, "BUTTON");
  ASSERT_GE(tools.size(), 2u);
  EXPECT_EQ(tools.front(), "Pointer");
  EXPECT_EQ(tools.back(), "Gizmo");
  // Closing it with an unchanged form asks nothing and ends the program.
  PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Ends());
  DWORD code = 1;
  GetExitCodeProcess(process_.hProcess, &code);
  EXPECT_EQ(code, 0u);
  DeleteFileA(form.c_str());
}

#ifdef DEMO_HAS_SAMPLES
// Without a form, the program starts with the sample controls beside it in its toolbox and
// the demo form beside it opened, as the program group's Demo item starts it.
TEST_F(DemoProgramTest, LoadsTheSamplesBesideItAtStart) {
  ASSERT_TRUE(Start(""));
  HWND frame = WaitForFrame();
  ASSERT_NE(frame, nullptr);
  char title[128] = "";
  for (int i = 0; i < 200 && !std::strstr(title, "DEMO.FRM"); ++i, Sleep(25))
    GetWindowTextA(frame, title, sizeof title);
  EXPECT_STREQ(title, "Quillon Demo - DEMO.FRM [design]");
  HWND toolbox = FindWindowExA(frame, nullptr, "DemoToolbox", nullptr);
  std::vector<std::string> tools;
  for (int i = 0; i < 200 && tools.size() < 4; ++i, Sleep(25))
    tools = ChildTexts(toolbox, "BUTTON");
  EXPECT_EQ(tools, (std::vector<std::string>{"Pointer", "Zoetrope", "Tapestry", "Beacon"}));
  PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Ends());
}
#endif

}  // namespace
