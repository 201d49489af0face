// Programs a test starts as processes, and the top-level windows of this process or of
// others: found by caption or class, and waited for.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// A Windows program started by a test, ended with the test if it is still running.
class Process {
 public:
  Process() = default;
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts `exe` with `arguments` in `directory` (null: the test's own).
  bool Start(const std::string& exe, const std::string& arguments = "",
             const char* directory = nullptr);
  DWORD Id() const { return info_.dwProcessId; }
  // Whether it has ended within `ms`.
  bool Ended(DWORD ms = 20000) const;
  // The exit code, or STILL_ACTIVE when it has not ended within `ms`.
  DWORD ExitCode(DWORD ms = 20000) const;

 private:
  PROCESS_INFORMATION info_ = {};
};

// Which process a window is looked for in: this one (0), another by its id, or any.
constexpr DWORD AnyProcess = DWORD(-1);
// A visible top-level window with this caption (for which `also` holds, when given), or of
// this class.
HWND FindTopWindow(const char* caption, DWORD process = 0,
                   const std::function<bool(HWND)>& also = nullptr);
HWND FindTopWindowOfClass(const char* cls, DWORD process = 0);
// Waits, handling this thread's messages, until `found` gives a window; null after `ms`.
HWND WaitForWindow(const std::function<HWND()>& found, DWORD ms = 20000);
