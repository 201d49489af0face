#include "tests/windows/support/top_window.h"

#include "tests/windows/support/pump.h"

namespace {

constexpr const char* kClassName = "WindowsTestTopWindow";

LRESULT CALLBACK TopWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* top = reinterpret_cast<TopWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_COMMAND && top) {
    top->commands.emplace_back(wParam, lParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HINSTANCE Self() { return GetModuleHandleA(nullptr); }

TopWindow::TopWindow(int width, int height, const char* caption) {
  static bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TopWindowProc;
    wc.hInstance = Self();
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  window = CreateWindowExA(0, kClassName, caption, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                           width, height, nullptr, nullptr, Self(), nullptr);
  SetWindowLongPtrA(window, GWLP_USERDATA, LONG_PTR(this));
  Pump();
}

TopWindow::~TopWindow() {
  DestroyWindow(window);
  Pump();
}
