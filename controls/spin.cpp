// The spin control: an up and a down arrow that repeat WM_COMMAND to the parent at every
// timer tick while the left button is held on one of them.
#include "controls/spin.h"

#include <windowsx.h>

#include "base/win32.h"

gdi::Bitmap SpinBitmap;
BYTE SpinState = 0;

namespace {

constexpr BYTE Idle = 0, UpHeld = 1, DownHeld = 2, Disabled = 3;
constexpr int LastUpRow = 9;  // rows 0 to 9 are the up arrow, 10 and below the down arrow

BYTE ArrowAt(int y) { return y <= LastUpRow ? UpHeld : DownHeld; }

void Spin_Redraw(HWND spin) { InvalidateRect(spin, nullptr, FALSE); }

void Spin_Paint(HWND spin) {
  gdi::PaintDC dc(spin);
  gdi::DrawBitmap(dc, SpinBitmap, 0, 0, SpinWidth, SpinHeight, SpinWidth * SpinState, 0);
}

LRESULT CALLBACK SpinProc(HWND spin, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      // The first notification waits for the first tick.
      SpinState = ArrowAt(GET_Y_LPARAM(lParam));
      Spin_Redraw(spin);
      SetTimer(spin, SpinTimerId, 1, nullptr);
      break;
    case WM_MOUSEMOVE:
      // Only the left button alone drags from one arrow to the other.
      if (wParam == MK_LBUTTON && SpinState != Idle) {
        SpinState = ArrowAt(GET_Y_LPARAM(lParam));
        Spin_Redraw(spin);
      }
      break;
    case WM_LBUTTONUP:
      SpinState = Idle;
      KillTimer(spin, SpinTimerId);
      Spin_Redraw(spin);
      break;
    case WM_TIMER:
      // Not a standard notification: lParam carries the arrow, not a window.
      SendMessageA(GetParent(spin), WM_COMMAND, WPARAM(GetWindowLongPtrA(spin, GWLP_ID)),
                   MAKELPARAM(SpinState, 0));
      break;
    case WM_ENABLE:
      SpinState = wParam ? Idle : Disabled;
      Spin_Redraw(spin);
      break;
    case SPIN_STOP:
      KillTimer(spin, SpinTimerId);
      if (SpinState != Disabled) {
        SpinState = Idle;
      }
      Spin_Redraw(spin);
      break;
    case WM_PAINT:
      Spin_Paint(spin);
      break;
  }
  return DefWindowProcA(spin, message, wParam, lParam);
}

}  // namespace

bool RegisterSpinClass(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = SpinProc;
  wc.hInstance = instance ? instance : GetModuleHandleA(nullptr);
  wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = SpinClassName;
  return RegisterClassA(&wc) != 0;
}
