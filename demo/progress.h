// A progress bar for a long piece of work (opening or saving a big form): shown only once the
// work has taken longer than a second, so that the usual quick open shows nothing.
#pragma once

#include <windows.h>

#include <string>

namespace demo {

class Progress {
 public:
  Progress(HWND owner, std::string title, size_t total);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // `done` of the total are done.
  void Step(size_t done);
  bool Shown() const { return window_ != nullptr; }

  static constexpr DWORD kDelayMs = 1000;

 private:
  HWND owner_;
  std::string title_;
  size_t total_;
  DWORD start_;
  HWND window_ = nullptr;
  HWND bar_ = nullptr;
};

}  // namespace demo
