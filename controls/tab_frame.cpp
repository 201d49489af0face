// The tab frame of the Add page. It keeps one list of controls per tab and, on a click on
// another tab, hides the controls of the tab it leaves (remembering which were visible) and
// shows again those of the tab it enters that were visible when that tab was last left.
// Everything a frame knows lives in its TabFrameInfo, reached from the window.
#include "controls/tab_frame.h"

#include <windowsx.h>

#include <array>
#include <memory>
#include <vector>

#include "base/win32.h"
#include "controls/face_pictures.h"

namespace {

const char* const Captions[TabCount] = {"Properties", "Events", "Methods", "Messages"};

// Posted to itself at creation: the first sorting, once the owner is initialised.
constexpr UINT TFM_SORT = WM_USER;

struct TabControl {
  HWND control;     // the control's window
  bool wasVisible;  // visible when its tab was last left (true when added, unless told not)
};

struct TabFrameInfo {
  HWND self = nullptr;
  gdi::Bitmap picture;  // "UP_DOWN", 214 x 23: raised current tab, lower other tab
  int current = 0;      // the current tab; survives the owner hiding its dialog
  std::array<std::vector<TabControl>, TabCount> tabs;  // each tab's controls, in the order added
};

TabFrameInfo* InfoOf(HWND frame) {
  return reinterpret_cast<TabFrameInfo*>(GetWindowLongPtrA(frame, 0));
}

// The first sorting, once the owner's dialog has finished initialising: controls of the
// current tab are repainted, all others hidden. A control listed under the current tab and
// another one ends hidden, since invalidating does not show a hidden window.
void TabFrame_Sort(const TabFrameInfo& info) {
  for (int tab = 0; tab < TabCount; ++tab) {
    for (const TabControl& c : info.tabs[tab]) {
      if (tab == info.current) {
        InvalidateRect(c.control, nullptr, FALSE);
      } else {
        ShowWindow(c.control, SW_HIDE);
      }
    }
  }
}

void TabFrame_Switch(TabFrameInfo& info, int x, int y) {
  if (y >= TabHeight || x < 0) {
    return;
  }
  int clicked = x / TabWidth;
  if (clicked == info.current || clicked >= TabCount) {
    return;
  }
  for (TabControl& c : info.tabs[info.current]) {
    c.wasVisible = IsWindowVisible(c.control) != FALSE;
    ShowWindow(c.control, SW_HIDE);
  }
  info.current = clicked;
  InvalidateRect(info.self, nullptr, FALSE);
  for (const TabControl& c : info.tabs[info.current]) {
    if (c.wasVisible) {
      ShowWindow(c.control, SW_RESTORE);
    }
  }
}

// The caption of tab i, engraved: white one pixel below and right of the black text.
void TabFrame_DrawCaption(HDC dc, int i, bool current) {
  // Height 8 picks the smallest MS Sans Serif, the 13-pixel raster size. Its width is left
  // to the font: the width 4 of old requests was never met by a raster font that cannot be
  // narrowed, but Wine squeezes the glyphs to it and the captions become unreadable.
  LOGFONTA face{};
  face.lfHeight = 8;
  face.lfWidth = 0;
  face.lfWeight = current ? FW_BOLD : FW_NORMAL;
  lstrcpyA(face.lfFaceName, "MS Sans Serif");
  gdi::Font font(CreateFontIndirectA(&face));
  gdi::Select chosen(dc, font);
  SetBkMode(dc, TRANSPARENT);
  RECT cell{i * TabWidth, 5, (i + 1) * TabWidth, TabHeight};
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextA(dc, Captions[i], -1, &cell, DT_CENTER);
  cell.left -= 1;
  cell.top -= 1;
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextA(dc, Captions[i], -1, &cell, DT_CENTER);
}

// The frame below the tabs, in the scheme's three-dimensional colours (black, white and
// grey in the classic scheme): dark shadow outer edge, highlight left inner edge, shadow
// bottom and right inner edges, so the frame matches the tab pictures, whose greys are
// mapped to the same colours. No top edge: the current tab opens into the page.
void TabFrame_DrawFrame(HDC dc) {
  constexpr int R = TabCount * TabWidth - 4;  // 424
  {
    gdi::Pen pen = gdi::SolidPen(1, GetSysColor(COLOR_3DDKSHADOW));
    gdi::Select chosen(dc, pen);
    const POINT outer[] = {
        {0, TabHeight - 4}, {0, FrameBottom}, {R, FrameBottom}, {R, TabHeight - 4}};
    Polyline(dc, outer, 4);
  }
  {
    gdi::Pen pen = gdi::SolidPen(2, GetSysColor(COLOR_3DHILIGHT));
    gdi::Select chosen(dc, pen);
    MoveToEx(dc, 2, TabHeight, nullptr);
    LineTo(dc, 2, FrameBottom - 1);
  }
  {
    gdi::Pen pen = gdi::SolidPen(2, GetSysColor(COLOR_3DSHADOW));
    gdi::Select chosen(dc, pen);
    const POINT inner[] = {{3, FrameBottom - 1}, {R - 1, FrameBottom - 1}, {R - 1, TabHeight - 1}};
    Polyline(dc, inner, 3);
  }
}

void TabFrame_Paint(const TabFrameInfo& info) {
  gdi::PaintDC dc(info.self);
  for (int i = 0; i < TabCount; ++i) {
    // The pictures stand 106 pixels apart and overlap by one; the caption cells do not.
    gdi::DrawBitmap(dc, info.picture, i * TabWidth - i, 0, TabWidth, TabHeight,
                    i == info.current ? 0 : TabWidth, 0);
    TabFrame_DrawCaption(dc, i, i == info.current);
  }
  TabFrame_DrawFrame(dc);
}

// The picture is the class's module's, whatever module made this window, with its greys
// in the scheme's colours of the moment.
void TabFrame_LoadPicture(TabFrameInfo& info) {
  auto module = reinterpret_cast<HINSTANCE>(GetClassLongPtrA(info.self, GCLP_HMODULE));
  info.picture = LoadFacePicture(module, "UP_DOWN");
}

// The frame's state is made with its window and goes with it.
void TabFrame_Create(HWND frame) {
  auto info = std::make_unique<TabFrameInfo>();
  info->self = frame;
  TabFrame_LoadPicture(*info);
  SetWindowLongPtrA(frame, 0, LONG_PTR(info.release()));
}

// After a change of the colour scheme (the owner passes WM_SYSCOLORCHANGE on, as only
// top-level windows get it): the picture in the new face colours, and the frame drawn anew.
void TabFrame_FollowColours(TabFrameInfo& info) {
  TabFrame_LoadPicture(info);
  InvalidateRect(info.self, nullptr, FALSE);
}

void TabFrame_Destroy(HWND frame) {
  std::unique_ptr<TabFrameInfo> info(InfoOf(frame));
  SetWindowLongPtrA(frame, 0, 0);
}

bool TabFrame_Add(TabFrameInfo& info, int tab, HWND control, bool shownOnEntry) {
  if (tab < 0 || tab >= TabCount) {
    return false;
  }
  info.tabs[tab].push_back({control, shownOnEntry});
  return true;
}

void TabFrame_Free(TabFrameInfo& info, int tab) {
  if (tab >= 0 && tab < TabCount) {
    info.tabs[tab].clear();
  }
}

LRESULT CALLBACK TabFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    TabFrame_Create(frame);
  }
  TabFrameInfo* info = InfoOf(frame);
  if (!info) {  // before WM_NCCREATE or after WM_NCDESTROY
    return DefWindowProcA(frame, message, wParam, lParam);
  }
  switch (message) {
    case WM_CREATE:
      // Sort once the owner's WM_INITDIALOG is over, not while the dialog is being built.
      PostMessageA(frame, TFM_SORT, 0, 0);
      break;
    case TFM_SORT:
      TabFrame_Sort(*info);
      return 0;
    case TFM_ADDCONTROL:
      return TabFrame_Add(*info, short(LOWORD(wParam)), HWND(lParam), HIWORD(wParam) != 0);
    case TFM_FREECONTROLS:
      TabFrame_Free(*info, int(wParam));
      return 0;
    case TFM_GETCURTAB:
      return info->current;
    case WM_LBUTTONDOWN:
      TabFrame_Switch(*info, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    case WM_PAINT:
      TabFrame_Paint(*info);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the dialog shows through the frame
    case WM_SYSCOLORCHANGE:
      TabFrame_FollowColours(*info);
      return 0;
    case WM_NCDESTROY:
      TabFrame_Destroy(frame);
      break;
  }
  return DefWindowProcA(frame, message, wParam, lParam);
}

}  // namespace

bool RegisterTabFrameClass(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = TabFrameProc;
  wc.cbWndExtra = sizeof(TabFrameInfo*);
  wc.hInstance = instance ? instance : GetModuleHandleA(nullptr);
  wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = TabFrameClassName;
  return RegisterClassA(&wc) != 0;
}

bool AddTabControl(HWND frame, int tab, HWND control, bool shownOnEntry) {
  if (tab < 0 || tab >= TabCount) {
    return false;
  }
  return SendMessageA(frame, TFM_ADDCONTROL, MAKEWPARAM(tab, shownOnEntry ? 1 : 0),
                      LPARAM(control)) != FALSE;
}

void FreeTabControls(HWND frame, int tab) { SendMessageA(frame, TFM_FREECONTROLS, WPARAM(tab), 0); }

int CurrentTab(HWND frame) { return int(SendMessageA(frame, TFM_GETCURTAB, 0, 0)); }
