#include "tests/windows/support/pump.h"

namespace {

// How long a wait for the next message lasts before the clock and the condition are looked
// at again.
constexpr DWORD kSlice = 5;

void WaitForAMessage() { MsgWaitForMultipleObjects(0, nullptr, FALSE, kSlice, QS_ALLINPUT); }

}  // namespace

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void PumpFor(DWORD ms) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    WaitForAMessage();
    Pump();
  }
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms) return done();
    WaitForAMessage();
    Pump();
  }
  return true;
}
