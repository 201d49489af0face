// The guard around calls into control libraries (guard.h).
//
// How: a vectored handler sees every exception first. When the thread is inside a guarded
// call and the exception is a fault outside the system's libraries, the handler resumes the
// thread in the context the guard captured before the call, with the guard's frame marked
// as faulted: the guard then returns false. This needs neither compiler support for
// structured exception handling (mingw g++ has none) nor unwinding through the control's
// frames, which a control built by another compiler may not describe.
#include "guard.h"

#include "vbhost.h"

#include <cstdio>
#include <vector>

namespace vbhost {
namespace {

struct GuardFrame {
  CONTEXT context;            // where the guard resumes after a fault
  volatile LONG faulted = 0;  // set by the handler before it resumes there
  EXCEPTION_RECORD record{};
  GuardFrame* outer = nullptr;
  DWORD thread = 0;
};

GuardFrame* g_top = nullptr;  // the innermost guarded call (the host runs on one thread)
PVOID g_handler = nullptr;

bool IsFault(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
      return true;
  }
  return false;
}

HMODULE ModuleAt(const void* address) {
  HMODULE module = nullptr;
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      static_cast<LPCSTR>(address), &module);
  return module;
}

// The libraries that fault on purpose and handle it themselves (IsBadReadPtr, lstrlen on a
// bad pointer, the loader).
bool InSystemLibrary(const void* address) {
  HMODULE module = ModuleAt(address);
  if (!module) return false;
  for (const char* name : {"ntdll.dll", "kernel32.dll", "kernelbase.dll"})
    if (module == GetModuleHandleA(name)) return true;
  return false;
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
  GuardFrame* frame = g_top;
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (!frame || frame->thread != GetCurrentThreadId() || !IsFault(record->ExceptionCode) ||
      InSystemLibrary(record->ExceptionAddress))
    return EXCEPTION_CONTINUE_SEARCH;
  frame->record = *record;
  frame->record.ExceptionRecord = nullptr;
  frame->faulted = 1;
  DWORD flags = info->ContextRecord->ContextFlags;
  *info->ContextRecord = frame->context;
  info->ContextRecord->ContextFlags = flags & frame->context.ContextFlags;
  return EXCEPTION_CONTINUE_EXECUTION;
}

std::string Describe(const EXCEPTION_RECORD& r) {
  char buf[256];
  switch (r.ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION: {
      ULONG_PTR kind = r.NumberParameters >= 2 ? r.ExceptionInformation[0] : 0;
      std::snprintf(
          buf, sizeof buf, "access violation %s address 0x%llx",
          kind == 1   ? "writing"
          : kind == 8 ? "executing"
                      : "reading",
          static_cast<unsigned long long>(r.NumberParameters >= 2 ? r.ExceptionInformation[1] : 0));
      break;
    }
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      std::snprintf(buf, sizeof buf, "integer division by zero");
      break;
    case EXCEPTION_STACK_OVERFLOW:
      std::snprintf(buf, sizeof buf, "stack overflow");
      break;
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
      std::snprintf(buf, sizeof buf, "illegal instruction");
      break;
    default:
      std::snprintf(buf, sizeof buf, "exception 0x%08lx",
                    static_cast<unsigned long>(r.ExceptionCode));
  }
  std::string text = buf;
  if (HMODULE module = ModuleAt(r.ExceptionAddress)) {
    char path[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    std::string name(path, n);
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    std::snprintf(buf, sizeof buf, " at %s+0x%llx", name.c_str(),
                  static_cast<unsigned long long>(static_cast<const char*>(r.ExceptionAddress) -
                                                  reinterpret_cast<const char*>(module)));
    text += buf;
  } else {
    std::snprintf(buf, sizeof buf, " at 0x%p", r.ExceptionAddress);
    text += buf;
  }
  return text;
}

}  // namespace

// Not inlined: the context captured must be this function's own, and nothing it keeps in
// registers between the capture and the call may be needed after a fault but the frame.
__attribute__((noinline)) bool RunGuarded(void (*fn)(void*), void* arg, Fault* fault) {
  if (!g_handler) g_handler = AddVectoredExceptionHandler(1, OnException);
  GuardFrame frame;
  frame.outer = g_top;
  frame.thread = GetCurrentThreadId();
  GuardFrame* volatile self = &frame;
  // The frame leaves the chain on every way out, a C++ exception passing through included.
  struct Unlink {
    GuardFrame* outer;
    ~Unlink() { g_top = outer; }
  } unlink{frame.outer};
  g_top = self;
  RtlCaptureContext(&self->context);
  if (!self->faulted) {
    fn(arg);
    return true;
  }
  // Back from a fault: the frames of the call are gone.
  g_top = self->outer;
  if (fault) {
    fault->code = self->record.ExceptionCode;
    fault->address = self->record.ExceptionAddress;
    fault->text = Describe(self->record);
  }
  return false;
}

std::string MessageName(UINT msg) {
  struct Name {
    UINT msg;
    const char* name;
  };
  static const Name kNames[] = {
      {WM_CREATE, "WM_CREATE"},
      {WM_DESTROY, "WM_DESTROY"},
      {WM_NCCREATE, "WM_NCCREATE"},
      {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
      {WM_NCPAINT, "WM_NCPAINT"},
      {WM_NCHITTEST, "WM_NCHITTEST"},
      {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"},
      {WM_PAINT, "WM_PAINT"},
      {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
      {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_SETTEXT, "WM_SETTEXT"},
      {WM_GETTEXT, "WM_GETTEXT"},
      {WM_TIMER, "WM_TIMER"},
      {WM_KEYDOWN, "WM_KEYDOWN"},
      {WM_KEYUP, "WM_KEYUP"},
      {WM_CHAR, "WM_CHAR"},
      {WM_SETCURSOR, "WM_SETCURSOR"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
      {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
      {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
      {WM_RBUTTONUP, "WM_RBUTTONUP"},
      {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
      {WM_MBUTTONUP, "WM_MBUTTONUP"},
      {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
      {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
      {WM_COMMAND, "WM_COMMAND"},
      {VBM_CREATED, "VBM_CREATED"},
      {VBM_LOADED, "VBM_LOADED"},
      {VBM_SETPROPERTY, "VBM_SETPROPERTY"},
      {VBM_GETPROPERTY, "VBM_GETPROPERTY"},
      {VBM_CHECKPROPERTY, "VBM_CHECKPROPERTY"},
      {VBM_INITPROPPOPUP, "VBM_INITPROPPOPUP"},
      {VBM_GETDEFSIZE, "VBM_GETDEFSIZE"},
      {VBM_METHOD, "VBM_METHOD"},
  };
  for (const Name& n : kNames)
    if (n.msg == msg) return n.name;
  char buf[32];
  std::snprintf(buf, sizeof buf, "message 0x%04x", msg);
  return buf;
}

}  // namespace vbhost
