// The host of VBAPI.DLL with the test control GIZMO.VBX (gizmo.c, built like a generated
// C project): registration, instance data at the property offsets, VBM_SETPROPERTY and
// VBM_GETPROPERTY, modes, events, pictures, and the failures of loading.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/windows/support/files.h"
#include "tests/windows/support/host.h"

namespace {

using namespace gizmo;

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadedLibrary loaded = LoadControlLibrary(BesideThisProgram("GIZMO.VBX"));
    lib_ = loaded.module;
    ASSERT_NE(lib_, nullptr) << loaded.said;
    ASSERT_EQ(VBHostModelCount(), 1);
    model_ = VBHostGetModel(0);
    log_ = LogOf(lib_);
    ASSERT_NE(log_, nullptr);
    form_ = CreateWindowExA(0, "STATIC", "form", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(form_, nullptr);
    VBHostSetMode(MODE_DESIGN);
    events_.Listen();
  }

  void TearDown() override {
    events_.Stop();
    if (lib_) VBHostFreeLibrary(lib_);
    EXPECT_EQ(VBHostModelCount(), 0);
    if (form_) DestroyWindow(form_);
  }

  HCTL Make() {
    HCTL hctl = VBHostCreateControl(model_, form_, 5, 6, -1, -1);
    EXPECT_NE(hctl, nullptr);
    return hctl;
  }

  const BYTE* Data(HCTL hctl) { return static_cast<const BYTE*>(VBDerefControl(hctl)); }

  HMODULE lib_ = nullptr;
  LPMODEL model_ = nullptr;
  Log* log_ = nullptr;
  HWND form_ = nullptr;
  EventWatch events_;
};

TEST_F(HostTest, RegistersTheModelAndMakesAWindowOfItsClass) {
  EXPECT_EQ(log_->libMainCalls, 1);  // the LibMain of vbapi.lib's library entry ran once
  EXPECT_STREQ(model_->npszClassName, "Gizmo");
  EXPECT_EQ(model_->cbCtlExtra, 22);  // byte-packed: 1 + 2 + 4 + 1 + 4 + 4 + 4 + 2
  HCTL hctl = Make();
  HWND hwnd = VBHostControlHwnd(hctl);
  char cls[32];
  GetClassNameA(hwnd, cls, sizeof cls);
  EXPECT_STREQ(cls, "Gizmo");
  EXPECT_EQ(GetParent(hwnd), form_);
  EXPECT_EQ(GetClassLongA(hwnd, GCL_STYLE) & (CS_HREDRAW | CS_VREDRAW),
            UINT(CS_HREDRAW | CS_VREDRAW));
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_BORDER);
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.right - r.left, 120);  // the control's VBM_GETDEFSIZE answer
  EXPECT_EQ(r.bottom - r.top, 45);
  LONG left = 0;
  EXPECT_EQ(VBGetControlProperty(hctl, IPROP_LEFT, &left), 0);
  EXPECT_EQ(SHORT(left), 5);
}

// Each custom property lands at its offset in its size, and the control sees
// VBM_SETPROPERTY with the value already readable through VBGetControlProperty.
TEST_F(HostTest, PropertiesArriveAtTheirOffsetsAndFireSetProperty) {
  HCTL hctl = Make();
  float ratio = 2.5f;
  LONG ratioBits;
  std::memcpy(&ratioBits, &ratio, 4);
  struct Case {
    USHORT index;
    LONG value;
    int offset;
    int size;
    bool message;
  };
  const Case cases[] = {
      {IPROP_Speed, -1234, 1, 2, true},
      {IPROP_Shade, 0x00C08040, 3, 4, true},
      {IPROP_Mood, 2, 7, 1, true},
      {IPROP_Ratio, ratioBits, 8, 4, false},  // PF_fSetData without PF_fSetMsg
      {IPROP_Lit, -1, 12, 2, true},           // PF_fSetMsg only: stored by the default
      {IPROP_Picture, 7, 20, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    int before = log_->count;
    ASSERT_EQ(VBSetControlProperty(hctl, c.index, c.value), 0);
    LONG stored = 0;
    std::memcpy(&stored, Data(hctl) + c.offset, c.size);
    LONG expected = c.value;
    if (c.size < 4) expected &= (1L << (8 * c.size)) - 1;
    EXPECT_EQ(stored, expected);
    ASSERT_EQ(log_->count, before + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(log_->wp[before], c.index);
      EXPECT_EQ(log_->lp[before], c.value);
    }
    LONG back = 0;
    ASSERT_EQ(VBGetControlProperty(hctl, c.index, &back), 0);
    std::memcpy(&stored, &back, 4);
    EXPECT_EQ(std::memcmp(&back, Data(hctl) + c.offset, c.size), 0);
  }
  // The value is already in place while VBM_SETPROPERTY is handled (PF_fSetData first).
  EXPECT_EQ(SHORT(log_->seen[0]), -1234);
  // The bytes between and after the fields were not touched.
  EXPECT_EQ(Data(hctl)[0], 0);
  EXPECT_EQ(Data(hctl)[14], 0);
  EXPECT_EQ(Data(hctl)[15], 0);
}

// A property the control keeps itself (PF_fGetMsg): VBM_SETPROPERTY and VBM_GETPROPERTY go
// to the control, which answers through the pointer in lp.
TEST_F(HostTest, MessagePropertiesAreAnsweredByTheControl) {
  HCTL hctl = Make();
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Count, 5), 0);
  LONG count = 0;
  ASSERT_EQ(VBGetControlProperty(hctl, IPROP_Count, &count), 0);
  EXPECT_EQ(count, 1005);
}

TEST_F(HostTest, StandardPropertiesMoveTheWindow) {
  HCTL hctl = Make();
  EXPECT_EQ(VBSetControlProperty(hctl, IPROP_LEFT, 40), 0);
  EXPECT_EQ(VBSetControlProperty(hctl, IPROP_WIDTH, 77), 0);
  RECT r;
  GetWindowRect(VBHostControlHwnd(hctl), &r);
  MapWindowPoints(HWND_DESKTOP, form_, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.right - r.left, 77);
  // Standard properties reach the control's VBM_SETPROPERTY too.
  EXPECT_EQ(log_->wp[log_->count - 1], IPROP_WIDTH);
  EXPECT_EQ(VBSetControlProperty(hctl, 1 /* HWND */, 0), VBERR_READONLY);
  EXPECT_EQ(VBSetControlProperty(hctl, 17, 0), VBERR_BADPROPERTY);  // past the list
}

TEST_F(HostTest, GetModeFollowsTheMode) {
  HCTL hctl = Make();
  EXPECT_EQ(VBHostSendControlMessage(hctl, WM_USER + 2, 0, 0), MODE_DESIGN);
  VBHostSetMode(MODE_RUN);
  EXPECT_EQ(VBHostSendControlMessage(hctl, WM_USER + 2, 0, 0), MODE_RUN);
  VBHostSetMode(MODE_BREAK);
  EXPECT_EQ(VBGetMode(), MODE_BREAK);
  // Through the window too, the way Windows messages reach the control.
  VBHostSetMode(MODE_RUN);
  EXPECT_EQ(SendMessageA(VBHostControlHwnd(hctl), WM_USER + 2, 0, 0), MODE_RUN);
}

TEST_F(HostTest, FiredEventsReachTheListenerWithTheirIndex) {
  HCTL a = Make();
  HCTL b = Make();
  EXPECT_EQ(SendMessageA(VBHostControlHwnd(a), WM_USER + 1, 0, 1), 0);  // Moved
  EXPECT_EQ(SendMessageA(VBHostControlHwnd(b), WM_USER + 1, 0, 3), 0);  // Paint
  EXPECT_NE(SendMessageA(VBHostControlHwnd(a), WM_USER + 1, 0, 4), 0);  // no event 4
  ASSERT_EQ(events_.fired.size(), 2u);
  EXPECT_EQ(events_.fired[0].hctl, a);
  EXPECT_EQ(events_.fired[0].index, 1);
  EXPECT_EQ(events_.fired[1].hctl, b);
  EXPECT_EQ(events_.fired[1].index, 3);
}

// The standard events of the model's list are raised by the default processing of the
// messages the control passes on, in run mode only.
TEST_F(HostTest, StandardEventsAreRaisedInRunMode) {
  HCTL hctl = Make();
  HWND hwnd = VBHostControlHwnd(hctl);
  SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  EXPECT_TRUE(events_.fired.empty());
  VBHostSetMode(MODE_RUN);
  SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));  // MOUSEUP is not listed; CLICK is
  ASSERT_EQ(events_.fired.size(), 2u);
  EXPECT_EQ(events_.fired[0].index, 2);  // MOUSEMOVE
  EXPECT_EQ(events_.fired[1].index, 0);  // CLICK
}

// A notification an instance sends its form comes back to it as the VBN_ message.
TEST_F(HostTest, FormsHandNotificationsBackAsVbnMessages) {
  HCTL hctl = Make();
  HWND hwnd = VBHostControlHwnd(hctl);
  LRESULT r = 0;
  // As a 16-bit control has it: wp the id, the notification code in the high word of lp.
  EXPECT_TRUE(VBHostReflectMessage(form_, WM_COMMAND, MAKEWPARAM(2, 5),
                                   reinterpret_cast<LPARAM>(hwnd), &r));
  EXPECT_EQ(r, 0x7325);
  // Not from an instance: left to the form.
  EXPECT_FALSE(VBHostReflectMessage(form_, WM_COMMAND, 0, reinterpret_cast<LPARAM>(form_), &r));
  EXPECT_FALSE(VBHostReflectMessage(form_, WM_COMMAND, 1, 0, &r));
}

TEST_F(HostTest, PicturesLoadFromBitmapFiles) {
  std::string path = TempPath("vbhost_test.bmp");
  // A 3 x 2, 24-bit bitmap file.
  ASSERT_TRUE(WriteBitmapFile(path, 3, 2, RGB(0x80, 0x80, 0x80)));

  HPIC hpic = VBHostLoadPicture(path.c_str());
  DeleteFileA(path.c_str());
  ASSERT_NE(hpic, 0);
  PIC pic;
  ASSERT_EQ(VBGetPic(hpic, &pic), &pic);
  EXPECT_EQ(pic.picType, PICTYPE_BITMAP);
  BITMAP bm;
  ASSERT_TRUE(GetObjectA(pic.picData.bmp.hbitmap, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(VBGetPic(0, &pic), nullptr);
  EXPECT_EQ(pic.picType, PICTYPE_NONE);
  EXPECT_EQ(VBHostLoadPicture((path + ".missing").c_str()), 0);
}

// A user's choice of file in the property sheet: the picture is loaded and set like any
// property value; an icon file gives an icon picture; what cannot be a picture is refused.
TEST_F(HostTest, PicturePropertiesAreSetFromFiles) {
  HCTL hctl = Make();
  std::string bmp = TempPath("vbhost_pic.bmp"), ico = TempPath("vbhost_pic.ico");
  ASSERT_TRUE(WriteBitmapFile(bmp, 5, 4, RGB(0x80, 0x80, 0x80)));
  ASSERT_TRUE(WriteBytes(ico, IconFileBytes(RGBQUAD{0x40, 0x40, 0x40, 0x40})));

  int before = log_->count;
  ASSERT_EQ(VBHostSetPictureFile(hctl, IPROP_Picture, bmp.c_str()), 0);
  ASSERT_EQ(log_->count, before + 1);  // the control heard of it as of any property
  HPIC hpic = *reinterpret_cast<const HPIC*>(Data(hctl) + 20);
  PIC pic;
  ASSERT_EQ(VBGetPic(hpic, &pic), &pic);
  EXPECT_EQ(pic.picType, PICTYPE_BITMAP);
  BITMAP bm;
  ASSERT_TRUE(GetObjectA(pic.picData.bmp.hbitmap, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmHeight, 4);

  ASSERT_EQ(VBHostSetPictureFile(hctl, IPROP_Picture, ico.c_str()), 0);
  hpic = *reinterpret_cast<const HPIC*>(Data(hctl) + 20);
  ASSERT_EQ(VBGetPic(hpic, &pic), &pic);
  EXPECT_EQ(pic.picType, PICTYPE_ICON);
  ICONINFO info{};
  EXPECT_TRUE(GetIconInfo(pic.picData.icon.hicon, &info));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  EXPECT_EQ(VBHostSetPictureFile(hctl, IPROP_Picture, ""), 0);
  EXPECT_EQ(*reinterpret_cast<const HPIC*>(Data(hctl) + 20), 0);
  EXPECT_EQ(VBHostSetPictureFile(hctl, IPROP_Picture, (bmp + ".missing").c_str()),
            VBERR_BADPROPERTY);
  EXPECT_EQ(VBHostSetPictureFile(hctl, IPROP_Speed, bmp.c_str()),
            VBERR_BADPROPERTY);  // not a picture
  DeleteFileA(bmp.c_str());
  DeleteFileA(ico.c_str());
}

// Start and End load every instance afresh: same HCTL, a new window in the same place,
// the saved properties set again (in run mode at Start), the rest cleared; End brings back
// what the design had.
TEST_F(HostTest, StartAndEndReloadInstancesWithTheirSavedProperties) {
  HCTL first = Make();
  HCTL hctl = Make();
  auto above = [&] {
    return GetWindow(VBHostControlHwnd(hctl), GW_HWNDNEXT) == VBHostControlHwnd(first);
  };
  BOOL wasAbove = above();
  if (!wasAbove) {
    ASSERT_EQ(GetWindow(VBHostControlHwnd(first), GW_HWNDNEXT), VBHostControlHwnd(hctl));
  }
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Speed, 77), 0);        // saved
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Shade, 0x123456), 0);  // not saved
  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_LEFT, 33), 0);
  HWND design = VBHostControlHwnd(hctl);
  RECT was;
  GetWindowRect(design, &was);

  int before = log_->count;
  VBHostSwitchMode(MODE_RUN);
  EXPECT_EQ(VBGetMode(), MODE_RUN);
  HWND run = VBHostControlHwnd(hctl);
  ASSERT_NE(run, nullptr);
  EXPECT_NE(run, design);
  EXPECT_FALSE(IsWindow(design));
  EXPECT_EQ(GetParent(run), form_);
  EXPECT_EQ(above(), wasAbove);  // the order among siblings is kept
  RECT now;
  GetWindowRect(run, &now);
  EXPECT_TRUE(EqualRect(&was, &now));
  EXPECT_TRUE(GetWindowLongA(run, GWL_STYLE) & WS_VISIBLE);
  // The saved property came again, as a set property, readable while it is handled.
  ASSERT_EQ(log_->count, before + 2);
  EXPECT_EQ(log_->wp[before + 1], IPROP_Speed);
  EXPECT_EQ(log_->lp[before + 1], 77);
  EXPECT_EQ(SHORT(log_->seen[before + 1]), 77);
  EXPECT_EQ(*reinterpret_cast<const COLORREF*>(Data(hctl) + 3), 0u);  // Shade was not saved

  // Break and back change nothing but the mode.
  VBHostSwitchMode(MODE_BREAK);
  VBHostSwitchMode(MODE_RUN);
  EXPECT_EQ(VBHostControlHwnd(hctl), run);

  ASSERT_EQ(VBSetControlProperty(hctl, IPROP_Speed, 5), 0);
  VBHostSwitchMode(MODE_DESIGN);
  EXPECT_EQ(VBGetMode(), MODE_DESIGN);
  EXPECT_FALSE(IsWindow(run));
  EXPECT_EQ(*reinterpret_cast<const SHORT*>(Data(hctl) + 1), 77);  // the design's value again
  GetWindowRect(VBHostControlHwnd(hctl), &now);
  EXPECT_TRUE(EqualRect(&was, &now));
}

// The default processing passes Windows messages on with their full parameters, pointers
// included.
TEST_F(HostTest, DefaultProcessingKeepsPointerParameters) {
  HCTL hctl = Make();
  HWND hwnd = VBHostControlHwnd(hctl);
  EXPECT_TRUE(SetWindowTextA(hwnd, "caption text"));
  char text[32] = "";
  EXPECT_EQ(GetWindowTextA(hwnd, text, sizeof text), 12);
  EXPECT_STREQ(text, "caption text");
}

TEST(HostLoadTest, FailuresSayWhy) {
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {BesideThisProgram("NOINIT.DLL"), "is not a control library: it has no VBINITCC"},
      {BesideThisProgram("FAILINIT.VBX"), "VBINITCC failed"},
      {BesideThisProgram("MISSING.VBX"), "no such file"},
      {BesideThisProgram("VBAPI.DLL") + "\\nowhere", "no such file"},
  };
  for (const Case& c : cases) {
    char msg[512] = "";
    EXPECT_EQ(VBHostLoadLibrary(c.path.c_str(), msg, sizeof msg), nullptr) << c.path;
    EXPECT_NE(std::strstr(msg, c.says), nullptr) << msg;
    EXPECT_NE(std::strstr(msg, c.path.c_str()), nullptr) << msg;
    EXPECT_EQ(VBHostModelCount(), 0);
  }
}

}  // namespace
