// Calls into a control library that may fault. A control under development writes through
// bad pointers, divides by zero, overflows its stack; the host must outlive that and say what
// happened instead of going down with it (or, as the system's own window-procedure handlers
// do, swallowing it and leaving the window to be painted again and again).
#pragma once

#include <windows.h>

#include <string>

namespace vbhost {

// A fault that ended a guarded call.
struct Fault {
  DWORD code = 0;
  void* address = nullptr;  // the faulting instruction
  std::string text;         // "access violation writing address 0x0 at GIZMO.VBX+0x1a2b"
};

// Runs fn(arg). True when it returned; false when it faulted, with the fault in *fault: the
// call is abandoned at the fault (the frames between are dropped, as a fault in 16-bit
// Windows dropped them) and the thread goes on after this call. Guards nest: a fault ends the
// innermost guarded call. Faults inside the system's own libraries are left to their own
// handlers (they probe memory on purpose); only a fault in other code ends the call.
bool RunGuarded(void (*fn)(void*), void* arg, Fault* fault);

// The same for any callable.
template <class F>
bool Guarded(F&& f, Fault* fault) {
  return RunGuarded([](void* p) { (*static_cast<F*>(p))(); }, &f, fault);
}

// "WM_PAINT", "VBM_GETPROPERTY", or "message 0x1234".
std::string MessageName(UINT msg);

}  // namespace vbhost
