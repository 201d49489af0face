/*
 * Starts programs and finds top-level windows. Both finders fill a Search, which EnumWindows hands
 * to SearchProc window by window until Matches accepts one; fields left null are not tested.
 * WaitForWindow repeats such a search while it pumps messages.
 */
#include "tests/windows/support/process.h"

#include "tests/windows/support/items.h"
#include "tests/windows/support/pump.h"

namespace {

struct Search {
  const char* caption;
  const char* cls;
  DWORD process;
  std::function<bool(HWND)> also;
  HWND found = nullptr;
};

// Process and visibility come first because they are cheap, while reading the caption of a hung
// window can take up to its timeout. Process 0 stands for this process; the class is compared
// without regard to case.
bool Matches(HWND window, const Search& s) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  DWORD want = s.process ? s.process : GetCurrentProcessId();
  if ((s.process != AnyProcess && pid != want) || !IsWindowVisible(window)) return false;
  if (s.caption && WindowText(window) != s.caption) return false;
  if (s.cls) {
    char cls[64] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (lstrcmpiA(cls, s.cls) != 0) return false;
  }
  return !s.also || s.also(window);
}

BOOL CALLBACK SearchProc(HWND window, LPARAM lParam) {
  auto& s = *reinterpret_cast<Search*>(lParam);
  if (!Matches(window, s)) return TRUE;
  s.found = window;
  return FALSE;
}

HWND SearchTop(Search&& s) {
  EnumWindows(SearchProc, LPARAM(&s));
  return s.found;
}

}  // namespace

// Without a process handle nothing was started and there is nothing to close. A wait of 0 only
// asks whether the program still runs.
Process::~Process() {
  if (!info_.hProcess) return;
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
  CloseHandle(info_.hProcess);
  CloseHandle(info_.hThread);
}

bool Process::Start(const std::string& exe, const std::string& arguments, const char* directory) {
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  // The quotes keep a path with spaces as one argument: C:\a b\x.exe with /s becomes "C:\a
  // b\x.exe" /s.
  std::string command = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
  return CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, directory,
                        &si, &info_) != 0;
}

// This blocks the thread without handling its messages, unlike WaitForWindow.
bool Process::Ended(DWORD ms) const {
  return WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0;
}

DWORD Process::ExitCode(DWORD ms) const {
  if (!Ended(ms)) return STILL_ACTIVE;
  DWORD code = 0;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

HWND FindTopWindow(const char* caption, DWORD process, const std::function<bool(HWND)>& also) {
  return SearchTop({caption, nullptr, process, also});
}

HWND FindTopWindowOfClass(const char* cls, DWORD process) {
  return SearchTop({nullptr, cls, process, nullptr});
}

// The condition stores each result, so after a timeout `window` holds the null of the last try.
HWND WaitForWindow(const std::function<HWND()>& found, DWORD ms) {
  HWND window = nullptr;
  PumpUntil([&] { return (window = found()) != nullptr; }, ms);
  return window;
}
