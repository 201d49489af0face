// A white top-level window at the top left of the screen for a test to put its windows on
// (controls, instances of a control library); it records the WM_COMMAND it receives.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

struct TopWindow {
  HWND window = nullptr;
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  explicit TopWindow(int width = 480, int height = 260, const char* caption = "host");
  ~TopWindow();
  TopWindow(const TopWindow&) = delete;
  TopWindow& operator=(const TopWindow&) = delete;
};

// The test program's module.
HINSTANCE Self();
