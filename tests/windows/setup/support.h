// What the setup tests share: a script of steps that runs inside setup's modal loops (for
// the run in this process), finding and answering setup's message boxes, windows of other
// processes, files.
#pragma once

#include <windows.h>

#include "tests/windows/screen.h"

#include <functional>
#include <string>
#include <vector>

// Steps run from a thread timer, which fires inside whichever modal loop runs (a dialog's,
// a message box's). Each step waits until its condition holds, then acts; acts post their
// clicks, so what they open runs from the loop.
class Script {
 public:
  using Condition = std::function<bool()>;
  using Action = std::function<void()>;
  Script& When(std::string what, Condition ready, Action act);
  void Run(const std::function<void()>& modal);
  const std::string& Failure() const { return failure_; }

 private:
  struct Step {
    std::string what;
    Condition ready;
    Action act;
  };
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void OnTick();
  std::vector<Step> steps_;
  size_t next_ = 0;
  DWORD waitingSince_ = 0;
  std::string failure_;
};

constexpr DWORD AnyProcess = DWORD(-1);
// A visible top-level window of this process (process 0), of another process or of any
// (AnyProcess), by caption.
HWND FindTopWindow(const char* caption, DWORD process = 0);
// Setup's message box showing `text` ("Setup" caption), or null.
HWND FindSetupBox(const std::string& text, DWORD process = 0);
// Any visible "Setup" box of this thread or process, and its text.
HWND AnySetupBox(DWORD process = 0);
std::string BoxText(HWND box);
std::string ItemText(HWND dialog, int id);
void Click(HWND dialog, int id);
// Waits (pumping this thread's messages) until `found` gives a window.
HWND WaitForWindow(const std::function<HWND()>& found, DWORD ms = 20000);

// A path of the build tree (a Unix path) as Wine's Z: drive sees it.
std::string WinePath(std::string unixPath);

std::string ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
std::string ProfileValue(const char* section, const char* key);
std::string SystemDirectory();

// Saves the whole screen as $QUILLON_SCREENSHOT_DIR/<name>.bmp when that variable is set.
void SaveScreen(const char* name);
