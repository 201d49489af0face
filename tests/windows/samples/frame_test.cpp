// What the four sample libraries share: VBINITCC registers whatever the version and mode;
// "..." on the About line opens the About box once, which OK and Escape close; the About
// dialog, the toolbox pictures, the icons and the version block of each library; what the
// control procedures hand on to VBDefControlProc; painting that leaves no GDI object behind.
#include "samples_test.h"

#include <cstring>

namespace samples {
namespace {

struct Sample {
  const char* file;
  const char* className;
  bool delphi;
  const char* caption;
  int dialogWidth;  // dialog units; every dialog is 86 high
  int okX;
  int titleX, titleY, titleWidth;
  const char* title;
  bool picture;  // property 10 is a picture (else Beacon's Value)
};

const Sample kSamples[] = {
    {"ZOETROPE.VBX", "Zoetrope", false, "About Zoetrope", 142, 113, 34, 5, 73,
     "Zoetrope Custom Control", true},
    {"TAPESTRY.VBX", "Tapestry", false, "About Tapestry", 142, 114, 33, 6, 76,
     "Tapestry Custom Control", true},
    {"BEACON.VBX", "Beacon", false, "About Beacon", 145, 118, 26, 5, 89, "Beacon Custom Control",
     false},
    {"TAPESTRY.DLL", "Tapestry", true, "About Tapestry", 142, 114, 33, 6, 76,
     "Tapestry Custom Control", true},
};

void PrintTo(const Sample& s, std::ostream* os) { *os << s.file; }

class FrameTest : public SampleTest, public ::testing::WithParamInterface<Sample> {
 protected:
  FrameTest() : SampleTest(GetParam().file) {}
  void SetUp() override {
    SampleTest::SetUp();
    // Every box is the About box; unless a test says otherwise, it is closed with Cancel.
    dialogs_.only = "ABOUT";
    dialogs_.onOpen = [](HWND hDlg) { PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); };
  }
  DialogWatch dialogs_;
};

TEST_P(FrameTest, VbInitCCRegistersWhateverTheVersionAndMode) {
  VBHostFreeLibrary(lib_);
  lib_ = nullptr;
  using InitProc = BOOL(PASCAL*)(USHORT, BOOL);
  struct Case {
    USHORT version;
    BOOL runtime;
  };
  for (Case c : {Case{0x0100, FALSE}, {0x0200, TRUE}, {0x0300, FALSE}, {0x0300, TRUE}, {0, TRUE}}) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.runtime);
    HMODULE hmod = LoadLibraryA(LibraryPath(file_).c_str());
    ASSERT_NE(hmod, nullptr);
    auto init =
        reinterpret_cast<InitProc>(reinterpret_cast<void (*)()>(GetProcAddress(hmod, "VBINITCC")));
    ASSERT_NE(init, nullptr);
    EXPECT_NE(init(c.version, c.runtime) & 0xFF, 0);
    ASSERT_EQ(VBHostModelCount(), 1);
    EXPECT_STREQ(VBHostGetModel(0)->npszClassName, GetParam().className);
    VBHostFreeLibrary(hmod);
    EXPECT_EQ(VBHostModelCount(), 0);
  }
}

// The About box of "...": one box for each press, closed by OK and by Escape, whose
// dialog is as the library's resources describe it.
TEST_P(FrameTest, TheAboutBoxOpensOnceAndClosesWithOkAndWithEscape) {
  const Sample& s = GetParam();
  HCTL hctl = Make(0, 0, 60, 40);
  struct Seen {
    std::string caption;
    POINT origin;  // of the client area, on the screen
    RECT client;
    std::vector<std::string> texts;
    std::vector<RECT> places, expected;
    std::vector<std::string> classes;
    std::vector<LONG> styles;
    std::vector<int> ids;
    LONG style, exStyle;
    LOGFONTA font;
  };
  struct Control {
    const char* text;
    int x, y, w, h;
  };
  const Control controls[] = {
      {"&OK", s.okX, 5, 24, 14},
      {nullptr, 4, 4, 0, 0},
      {s.title, s.titleX, s.titleY, s.titleWidth, 8},
      {"for Visual Basic 3.0", 38, 15, 65, 8},
      {"has been writing", 44, 23, 56, 8},
      {"by", 66, 32, 10, 8},
      {nullptr, 39, 41, 64, 8},
      {"Version 1.0", 27, 51, 88, 8},
      {nullptr, 32, 62, 77, 8},
      {"", 28, 71, 85, 8},
  };
  Seen seen{};
  RECT expected{0, 0, 0, 0};
  auto inspect = [&](HWND hDlg) {
    char text[128];
    GetWindowTextA(hDlg, text, sizeof text);
    seen.caption = text;
    seen.style = static_cast<LONG>(GetWindowLongPtrA(hDlg, GWL_STYLE));
    seen.exStyle = static_cast<LONG>(GetWindowLongPtrA(hDlg, GWL_EXSTYLE));
    seen.origin = POINT{0, 0};
    ClientToScreen(hDlg, &seen.origin);
    GetClientRect(hDlg, &seen.client);
    expected = {18, 18, 18 + s.dialogWidth, 18 + 86};
    MapDialogRect(hDlg, &expected);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(hDlg, WM_GETFONT, 0, 0));
    GetObjectA(font, sizeof seen.font, &seen.font);
    seen.texts.clear();
    seen.places.clear();
    seen.expected.clear();
    seen.classes.clear();
    seen.styles.clear();
    seen.ids.clear();
    for (const Control& c : controls) {
      RECT r{c.x, c.y, c.x + c.w, c.y + c.h};
      MapDialogRect(hDlg, &r);
      seen.expected.push_back(r);
    }
    for (HWND c = GetWindow(hDlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      GetWindowTextA(c, text, sizeof text);
      seen.texts.push_back(text);
      GetClassNameA(c, text, sizeof text);
      seen.classes.push_back(text);
      seen.styles.push_back(static_cast<LONG>(GetWindowLongPtrA(c, GWL_STYLE)));
      seen.ids.push_back(GetDlgCtrlID(c));
      RECT r;
      GetWindowRect(c, &r);
      MapWindowPoints(HWND_DESKTOP, hDlg, reinterpret_cast<POINT*>(&r), 2);
      seen.places.push_back(r);
    }
  };
  struct Closer {
    const char* name;
    void (*close)(HWND);
  };
  const Closer closers[] = {
      {"OK", [](HWND hDlg) { PostMessageA(GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0); }},
      {"Escape", [](HWND hDlg) { PostMessageA(hDlg, WM_KEYDOWN, VK_ESCAPE, 0); }},
  };
  for (const Closer& closer : closers) {
    SCOPED_TRACE(closer.name);
    dialogs_.Clear();
    dialogs_.onOpen = [&](HWND hDlg) {
      inspect(hDlg);
      closer.close(hDlg);
    };
    EXPECT_EQ(VBHostSendControlMessage(hctl, VBM_INITPROPPOPUP, 3, 0), 1);
    EXPECT_TRUE(dialogs_.opened.empty());  // it opens from the message the control posted
    PumpUntil([&] { return !dialogs_.results.empty(); });
    PumpFor(50);
    ASSERT_EQ(dialogs_.opened.size(), 1u);
    ASSERT_EQ(dialogs_.results.size(), 1u);
    EXPECT_EQ(dialogs_.results[0], s.delphi ? 0 : TRUE);
    EXPECT_FALSE(IsWindow(dialogs_.opened[0].window));
  }

  EXPECT_EQ(seen.caption, s.caption);
  // A modal frame with a caption and a system menu, in 8 point "MS Sans Serif".
  EXPECT_EQ(seen.style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), WS_POPUP | WS_CAPTION | WS_SYSMENU);
  EXPECT_TRUE((seen.style & DS_MODALFRAME) || (seen.exStyle & WS_EX_DLGMODALFRAME));
  EXPECT_STREQ(seen.font.lfFaceName, "MS Sans Serif");
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(seen.font.lfHeight, -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72));
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(seen.client.right, expected.right - expected.left);
  EXPECT_EQ(seen.client.bottom, expected.bottom - expected.top);
  POINT origin{expected.left, expected.top};
  ClientToScreen(form_, &origin);
  EXPECT_EQ(seen.origin.x,
            origin.x);  // the place is the client area's, as the dialog manager has it
  EXPECT_EQ(seen.origin.y, origin.y);
  ASSERT_EQ(seen.texts.size(), std::size(controls));
  for (size_t i = 0; i < std::size(controls); ++i) {
    SCOPED_TRACE(i);
    const Control& c = controls[i];
    // The OK push button, the icon, and centred texts.
    if (i == 0) {
      EXPECT_STRCASEEQ(seen.classes[i].c_str(), "Button");
      EXPECT_LE(seen.styles[i] & BS_TYPEMASK, BS_DEFPUSHBUTTON);
      EXPECT_EQ(seen.ids[i], IDOK);
    } else {
      EXPECT_STRCASEEQ(seen.classes[i].c_str(), "Static");
      EXPECT_EQ(seen.styles[i] & SS_TYPEMASK, i == 1 ? SS_ICON : SS_CENTER);
    }
    if (c.text) {
      EXPECT_EQ(seen.texts[i], c.text);
    } else if (i != 1) {
      EXPECT_FALSE(seen.texts[i].empty());  // the credit and the rights lines say something
    }
    EXPECT_EQ(seen.places[i].left, seen.expected[i].left);
    EXPECT_EQ(seen.places[i].top, seen.expected[i].top);
    if (i != 1)  // an icon takes the icon's size
    {
      EXPECT_EQ(seen.places[i].right, seen.expected[i].right);
      EXPECT_EQ(seen.places[i].bottom, seen.expected[i].bottom);
    }
  }
}

// What the control procedure answers to "...": the About line opens the box (C builds 1, or
// 0 for an lp of -1; the Delphi build the low word of lp + 1), another line does not.
TEST_P(FrameTest, InitPropPopupAnswersAndOpensOnlyForTheAboutLine) {
  HCTL hctl = Make(0, 0, 60, 40);
  struct Case {
    USHORT wp;
    LONG lp;
    LONG c, delphi;
    bool opens;
  };
  const Case cases[] = {{3, 0, 1, 1, true},       {3, 5, 1, 6, true},  {3, -1, 0, 0, true},
                        {3, 0x1FFFF, 1, 0, true}, {4, 0, 0, 0, false}, {10, 0, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wp << " " << c.lp);
    dialogs_.Clear();
    EXPECT_EQ(VBHostSendControlMessage(hctl, VBM_INITPROPPOPUP, c.wp, c.lp),
              GetParam().delphi ? c.delphi : c.c);
    PumpFor(100);
    EXPECT_EQ(dialogs_.opened.size(), c.opens ? 1u : 0u);
  }
  // The Delphi build opens the box on WM_USER + 1 too.
  dialogs_.opened.clear();
  SendMessageA(Hwnd(hctl), WM_USER + 1, 0, 0);
  PumpFor(50);
  EXPECT_EQ(dialogs_.opened.size(), GetParam().delphi ? 1u : 0u);
}

// What property 10 is given in the tests below: a picture, or Beacon's Value true.
LONG Value10(const Sample& s) {
  if (!s.picture) return -1;
  return MakePicture(12, 9, [](int x, int y) { return RGB(x * 20, y * 25, 90); });
}

// Every message the control procedure does not finish itself goes on to VBDefControlProc:
// all but the About line's "..." and, in the Delphi build, WM_PAINT.
TEST_P(FrameTest, WhatTheControlDoesNotFinishGoesToTheDefaultProcedure) {
  const Sample& s = GetParam();
  HCTL hctl = Make(0, 0, 60, 40);
  HWND hwnd = Hwnd(hctl);
  PixelAt(hwnd, 0, 0);
  DefaultWatch watch(lib_);
  struct Case {
    const char* name;
    std::function<void()> act;
    USHORT msg;
    int c, delphi;  // how often VBDefControlProc sees msg
  };
  const Case cases[] = {
      {"WM_PAINT",
       [&] {
         InvalidateRect(hwnd, nullptr, TRUE);
         UpdateWindow(hwnd);
       },
       WM_PAINT, 1, 0},
      {"VBM_SETPROPERTY", [&] { VBSetControlProperty(hctl, 10, Value10(s)); }, VBM_SETPROPERTY, 1,
       1},
      {"WM_MOUSEMOVE", [&] { SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4)); }, WM_MOUSEMOVE,
       1, 1},
      {"... on the About line", [&] { VBHostSendControlMessage(hctl, VBM_INITPROPPOPUP, 3, 0); },
       VBM_INITPROPPOPUP, 0, 0},
      {"WM_USER, once the About box is closed",
       [&] { PumpUntil([&] { return !dialogs_.results.empty(); }); }, WM_USER, 1, 1},
      {"... on another line", [&] { VBHostSendControlMessage(hctl, VBM_INITPROPPOPUP, 10, 0); },
       VBM_INITPROPPOPUP, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    watch.passed.clear();
    c.act();
    EXPECT_EQ(watch.Count(c.msg), s.delphi ? c.delphi : c.c);
  }
  EXPECT_EQ(dialogs_.opened.size(), 1u);
}

// Painting, in design and in run mode, makes its memory contexts and frees them: the
// library leaves no GDI object of its own behind and loads no picture for an instance.
TEST_P(FrameTest, PaintingLeavesNoGdiObjectBehind) {
  GdiLedger ledger(lib_);
  for (USHORT mode : {MODE_DESIGN, MODE_RUN}) {
    VBHostSetMode(mode);
    HCTL hctl = Make(0, 0, 60, 40);
    ASSERT_EQ(VBSetControlProperty(hctl, 10, Value10(GetParam())), 0);
    for (int i = 0; i < 3; ++i) {
      InvalidateRect(Hwnd(hctl), nullptr, TRUE);
      UpdateWindow(Hwnd(hctl));
    }
    VBHostDestroyControl(hctl);
  }
  EXPECT_GE(ledger.made, 6);  // the watch saw the paintings' contexts
  EXPECT_TRUE(ledger.live.empty()) << ledger.live.size() << " left";
  EXPECT_EQ(ledger.loaded, 0);
}

// The toolbox pictures in their sizes, 16 colours, the black and white ones only black and
// white; the About icon; Beacon's lamps; the Delphi project icon.
TEST_P(FrameTest, ResourcesHaveTheirSizesAndColours) {
  struct Bmp {
    WORD id;
    int w, h;
    bool mono;
  };
  for (Bmp b : {Bmp{8000, 28, 28, false},
                {8001, 28, 28, false},
                {8003, 28, 28, true},
                {8006, 28, 22, true}}) {
    SCOPED_TRACE(b.id);
    HRSRC res = FindResourceA(lib_, MAKEINTRESOURCEA(b.id), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    ASSERT_NE(res, nullptr);
    auto* bih = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(lib_, res)));
    EXPECT_EQ(bih->biWidth, b.w);
    EXPECT_EQ(bih->biHeight, b.h);
    EXPECT_EQ(bih->biBitCount, 4);
    HBITMAP bitmap = LoadBitmapA(lib_, MAKEINTRESOURCEA(b.id));
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    int colours = 0;
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) {
        COLORREF c = GetPixel(dc, x, y);
        colours += c != RGB(0, 0, 0) && c != RGB(255, 255, 255);
      }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    if (b.mono)
      EXPECT_EQ(colours, 0);
    else
      EXPECT_GT(colours, 0);
  }
  auto iconSize = [&](const char* name) {
    HICON icon = static_cast<HICON>(LoadImageA(lib_, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    ICONINFO info{};
    BITMAP bm{};
    if (icon && GetIconInfo(icon, &info)) {
      GetObjectA(info.hbmColor, sizeof bm, &bm);
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
    }
    if (icon) DestroyIcon(icon);
    return std::pair{int(bm.bmWidth), int(bm.bmHeight)};
  };
  EXPECT_EQ(iconSize("ABOUT"), std::make_pair(32, 32));
  if (GetParam().delphi) {
    EXPECT_EQ(iconSize("MAINICON"), std::make_pair(32, 32));
  }
  if (std::strcmp(GetParam().className, "Beacon") == 0) {
    HRSRC res = FindResourceA(lib_, "BEACON", MAKEINTRESOURCEA(2));
    ASSERT_NE(res, nullptr);
    auto* bih = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(lib_, res)));
    EXPECT_EQ(bih->biWidth, 29);
    EXPECT_EQ(bih->biHeight, 32);
    EXPECT_EQ(bih->biBitCount, 4);
  }
}

TEST_P(FrameTest, TheVersionBlockKeepsTheTemplatesPlaceholders) {
  std::string path = LibraryPath(file_);
  DWORD ignored = 0, size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT n = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &n));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, DWORD(VOS_DOS_WINDOWS16));
  EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
  struct Text {
    const char *name, *value;
  };
  for (Text t : {Text{"FileDescription", "Description from .def file here"},
                 {"FileVersion", "1.00"},
                 {"InternalName", "Application name"},
                 {"OriginalFilename", ".vbx file name here"}}) {
    char* value = nullptr;
    std::string key = std::string("\\StringFileInfo\\040904E4\\") + t.name;
    ASSERT_TRUE(VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &n))
        << t.name;
    EXPECT_STREQ(value, t.value);
  }
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &n));
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 1252);
}

INSTANTIATE_TEST_SUITE_P(Libraries, FrameTest, ::testing::ValuesIn(kSamples), [](const auto& info) {
  std::string name = info.param.file;
  name[name.find('.')] = '_';
  return name;
});

}  // namespace
}  // namespace samples
