// GAUGE.DLL: the "Gauge" window class. The class is registered when the library is loaded
// and removed when it is freed, so a program that loads the library can name the class in
// its dialog templates. It is a global class: the dialogs belong to the program, not to us.
//
// The bar is drawn in two halves that each carry the whole percentage text, clipped to
// their own side: the filled part in the highlight colours, the rest in the window colours,
// so the text stays readable wherever the edge of the fill crosses it.
#include "gauge.h"

#include <cstdio>

#include "base/win32.h"

namespace {

// Window extra bytes: the position and the font, each one LONG_PTR.
constexpr int PositionSlot = 0;
constexpr int FontSlot = sizeof(LONG_PTR);

HINSTANCE g_instance = nullptr;

int Position(HWND gauge) { return int(GetWindowLongPtrA(gauge, PositionSlot)); }

// The client area inside the sunken edge.
RECT BarRect(HWND gauge) {
  RECT r;
  GetClientRect(gauge, &r);
  InflateRect(&r, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// The right edge of the filled part for a position.
int FillEdge(const RECT& bar, int position) {
  return bar.left + MulDiv(bar.right - bar.left, position, 100);
}

// The font the gauge was given (WM_SETFONT), or null for the context's own.
HFONT FontOf(HWND gauge) { return reinterpret_cast<HFONT>(GetWindowLongPtrA(gauge, FontSlot)); }

// Where the percentage text stands: centred, wide enough for "100%" in the gauge's font.
RECT TextRect(HWND gauge, const RECT& bar) {
  SIZE size = {};
  {
    gdi::WindowDC dc(gauge);
    gdi::Select font(dc, FontOf(gauge));
    GetTextExtentPoint32A(dc, "100%", 4, &size);
  }
  int cx = (bar.left + bar.right) / 2, cy = (bar.top + bar.bottom) / 2;
  RECT r = {cx - size.cx / 2 - 2, cy - size.cy / 2 - 1, cx + size.cx / 2 + 2, cy + size.cy / 2 + 1};
  IntersectRect(&r, &r, &bar);
  return r;
}

void DrawHalf(HDC dc, const RECT& part, const RECT& bar, const char* text, int length,
              COLORREF back, COLORREF fore) {
  if (part.right <= part.left) return;
  SetBkColor(dc, back);
  SetTextColor(dc, fore);
  SIZE size = {};
  GetTextExtentPoint32A(dc, text, length, &size);
  int x = (bar.left + bar.right - size.cx) / 2, y = (bar.top + bar.bottom - size.cy) / 2;
  ExtTextOutA(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &part, text, UINT(length), nullptr);
}

void OnPaint(HWND gauge) {
  gdi::PaintDC dc(gauge);
  RECT client;
  GetClientRect(gauge, &client);
  DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
  RECT bar = BarRect(gauge);
  int position = Position(gauge);
  char text[8];
  int length = std::snprintf(text, sizeof text, "%d%%", position);
  int edge = FillEdge(bar, position);
  RECT filled = {bar.left, bar.top, edge, bar.bottom};
  RECT empty = {edge, bar.top, bar.right, bar.bottom};
  gdi::Select font(dc, FontOf(gauge));
  DrawHalf(dc, filled, bar, text, length, GetSysColor(COLOR_HIGHLIGHT),
           GetSysColor(COLOR_HIGHLIGHTTEXT));
  DrawHalf(dc, empty, bar, text, length, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
}

// Only the strip between the old and the new edge of the fill, and the text, change.
void OnSetPosition(HWND gauge, WPARAM wParam) {
  int position = int(wParam > 100 ? 100 : wParam);
  int old = Position(gauge);
  if (position == old) return;
  SetWindowLongPtrA(gauge, PositionSlot, position);
  RECT bar = BarRect(gauge);
  int a = FillEdge(bar, old), b = FillEdge(bar, position);
  RECT strip = {a < b ? a : b, bar.top, a < b ? b : a, bar.bottom};
  InvalidateRect(gauge, &strip, FALSE);
  RECT text = TextRect(gauge, bar);
  InvalidateRect(gauge, &text, FALSE);
}

LRESULT CALLBACK GaugeProc(HWND gauge, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrA(gauge, PositionSlot, 0);
      SetWindowLongPtrA(gauge, FontSlot, 0);
      return 0;
    case WM_PAINT:
      OnPaint(gauge);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_SETFONT:
      SetWindowLongPtrA(gauge, FontSlot, LONG_PTR(wParam));
      if (LOWORD(lParam)) InvalidateRect(gauge, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrA(gauge, FontSlot);
    case GM_SETPOSITION:
      OnSetPosition(gauge, wParam);
      return 0;
    case GM_GETPOSITION:
      return Position(gauge);
  }
  return DefWindowProcA(gauge, message, wParam, lParam);
}

bool RegisterGaugeClass() {
  WNDCLASSA wc = {};
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = GaugeProc;
  wc.cbWndExtra = 2 * sizeof(LONG_PTR);
  wc.hInstance = g_instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = GaugeClassName;
  return RegisterClassA(&wc) != 0;
}

}  // namespace

// A library that cannot register its class refuses to load, so the loader sees the failure.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      g_instance = instance;
      DisableThreadLibraryCalls(instance);
      return RegisterGaugeClass();
    case DLL_PROCESS_DETACH:
      UnregisterClassA(GaugeClassName, instance);
      break;
  }
  return TRUE;
}
