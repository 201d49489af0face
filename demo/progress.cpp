// The progress window (progress.h).
#include "progress.h"

#include <commctrl.h>

namespace demo {

// Shows a bar over the owner window once a piece of work has run for kDelayMs. The constructor
// notes the start; Step makes the window when the delay has passed, moves the bar and dispatches
// the window's messages on the working thread.
Progress::Progress(HWND owner, std::string title, size_t total)
    : owner_(owner), title_(std::move(title)), total_(total), start_(GetTickCount()) {}

Progress::~Progress() {
  // The bar is a child and goes with its window.
  if (window_) DestroyWindow(window_);
}

void Progress::Step(size_t done) {
  if (!window_) {
    // Unsigned subtraction stays right when the tick count wraps to 0.
    if (GetTickCount() - start_ < kDelayMs) return;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    RECT r{};
    GetWindowRect(owner_, &r);
    int w = 360, h = 80;
    window_ = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW, "STATIC", title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_VISIBLE, (r.left + r.right - w) / 2,
                              (r.top + r.bottom - h) / 2, w, h, owner_, nullptr, nullptr, nullptr);
    if (!window_) return;
    bar_ = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 12, 14, w - 30, 20,
                           window_, nullptr, nullptr, nullptr);
    SendMessageA(bar_, PBM_SETRANGE32, 0, 1000);
  }
  // In thousandths: 3 of 8 gives 375, and a total of 0 gives 0.
  SendMessageA(bar_, PBM_SETPOS, total_ ? static_cast<WPARAM>(done * 1000 / total_) : 0, 0);
  // The bar shows what is done, though the work holds the thread.
  UpdateWindow(window_);
  MSG msg;
  while (PeekMessageA(&msg, window_, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace demo
