// The tab frame of the Add page. It keeps one list of controls per tab and, on a click on
// another tab, hides the controls of the tab it leaves (remembering which were visible) and
// shows again those of the tab it enters that were visible when that tab was last left.
#include "controls/tab_frame.h"

#include <windowsx.h>

#include "controls/gdi.h"

namespace {

const char* const Captions[TabCount] = {"Properties", "Events", "Methods", "Messages"};

struct TabList {
  TabControlNode* First = nullptr;   // first node of the tab's controls, in the order added
  TabControlNode* Cursor = nullptr;  // walking cursor: the last node, where the next goes
};

HINSTANCE TabInstance = nullptr;  // module of the "UP_DOWN" picture
HBITMAP TabPicture = nullptr;     // "UP_DOWN", 214 x 23: raised current tab, lower other tab
BYTE Current = 0;                 // the current tab; survives the owner hiding its dialog
TabList Lists[TabCount];

HINSTANCE Module(HINSTANCE instance) {
  return instance ? instance : GetModuleHandleA(nullptr);
}

// The first sorting, once the owner's dialog has finished initialising: controls of the
// current tab are repainted, all others hidden. A control listed under the current tab and
// another one ends hidden, since invalidating does not show a hidden window.
void TabFrame_Sort() {
  for (int tab = 0; tab < TabCount; ++tab) {
    for (TabControlNode* node = Lists[tab].First; node; node = node->Next) {
      if (tab == Current) {
        InvalidateRect(node->Control, nullptr, FALSE);
      } else {
        ShowWindow(node->Control, SW_HIDE);
      }
    }
  }
}

void TabFrame_Switch(HWND frame, int x, int y) {
  if (y >= TabHeight || x < 0) {
    return;
  }
  int clicked = x / TabWidth;
  if (clicked == Current || clicked >= TabCount) {
    return;
  }
  for (TabControlNode* node = Lists[Current].First; node; node = node->Next) {
    node->WasVisible = IsWindowVisible(node->Control) ? 1 : 0;
    ShowWindow(node->Control, SW_HIDE);
  }
  Current = BYTE(clicked);
  InvalidateRect(frame, nullptr, FALSE);
  for (TabControlNode* node = Lists[Current].First; node; node = node->Next) {
    if (node->WasVisible == 1) {
      ShowWindow(node->Control, SW_RESTORE);
    }
  }
}

// The caption of tab i, engraved: white one pixel below and right of the black text.
void TabFrame_DrawCaption(HDC dc, int i) {
  // Height 8 picks the smallest MS Sans Serif, the 13-pixel raster size. Its width is left
  // to the font: the width 4 of old requests was never met by a raster font that cannot be
  // narrowed, but Wine squeezes the glyphs to it and the captions become unreadable.
  LOGFONTA face{};
  face.lfHeight = 8;
  face.lfWidth = 0;
  face.lfWeight = i == Current ? FW_BOLD : FW_NORMAL;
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

// The frame below the tabs: black outer edge, white left inner edge, grey bottom and right
// inner edges. No top edge: the current tab opens into the page.
void TabFrame_DrawFrame(HDC dc) {
  constexpr int R = TabCount * TabWidth - 4;  // 424
  {
    gdi::Pen pen = gdi::SolidPen(1, RGB(0, 0, 0));
    gdi::Select chosen(dc, pen);
    const POINT outer[] = {{0, TabHeight - 4}, {0, FrameBottom}, {R, FrameBottom}, {R, TabHeight - 4}};
    Polyline(dc, outer, 4);
  }
  {
    gdi::Pen pen = gdi::SolidPen(2, RGB(255, 255, 255));
    gdi::Select chosen(dc, pen);
    MoveToEx(dc, 2, TabHeight, nullptr);
    LineTo(dc, 2, FrameBottom - 1);
  }
  {
    gdi::Pen pen = gdi::SolidPen(2, RGB(128, 128, 128));
    gdi::Select chosen(dc, pen);
    const POINT inner[] = {{3, FrameBottom - 1}, {R - 1, FrameBottom - 1}, {R - 1, TabHeight - 1}};
    Polyline(dc, inner, 3);
  }
}

void TabFrame_Paint(HWND frame) {
  gdi::PaintDC dc(frame);
  for (int i = 0; i < TabCount; ++i) {
    // The pictures stand 106 pixels apart and overlap by one; the caption cells do not.
    gdi::DrawBitmap(dc, TabPicture, i * TabWidth - i, 0, TabWidth, TabHeight,
                    i == Current ? 0 : TabWidth, 0);
    TabFrame_DrawCaption(dc, i);
  }
  TabFrame_DrawFrame(dc);
}

LRESULT CALLBACK TabFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // A frame made after an earlier one was destroyed needs the picture again.
      if (!TabPicture) {
        TabPicture = LoadBitmapA(TabInstance, "UP_DOWN");
      }
      // Sort once the owner's WM_INITDIALOG is over, not while the dialog is being built.
      PostMessageA(frame, WM_USER, 0, 0);
      break;
    case WM_USER:
      TabFrame_Sort();
      break;
    case WM_LBUTTONDOWN:
      TabFrame_Switch(frame, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    case WM_PAINT:
      TabFrame_Paint(frame);
      break;
    case WM_ERASEBKGND:
      return 1;  // the dialog shows through the frame
    case WM_DESTROY:
      if (TabPicture) {
        DeleteObject(TabPicture);
        TabPicture = nullptr;
      }
      return 0;
  }
  return DefWindowProcA(frame, message, wParam, lParam);
}

}  // namespace

bool RegisterTabFrameClass(HINSTANCE instance) {
  TabInstance = Module(instance);
  if (!TabPicture) {
    TabPicture = LoadBitmapA(TabInstance, "UP_DOWN");
  }
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = TabFrameProc;
  wc.hInstance = TabInstance;
  wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = TabFrameClassName;
  return RegisterClassA(&wc) != 0;
}

TabControlNode* AddTabControl(int tab, HWND control) {
  if (tab < 0 || tab >= TabCount) {
    return nullptr;
  }
  auto* node = static_cast<TabControlNode*>(GlobalAlloc(GPTR, sizeof(TabControlNode)));
  if (!node) {
    return nullptr;
  }
  node->Control = control;
  node->WasVisible = 1;
  TabList& list = Lists[tab];
  if (list.First) {
    list.Cursor->Next = node;
  } else {
    list.First = node;
  }
  list.Cursor = node;
  return node;
}

void FreeTabControls(int tab) {
  if (tab < 0 || tab >= TabCount) {
    return;
  }
  TabList& list = Lists[tab];
  while (list.First) {
    TabControlNode* next = list.First->Next;
    GlobalFree(list.First);
    list.First = next;
  }
  list.Cursor = nullptr;
}

int CurrentTab() {
  return Current;
}
