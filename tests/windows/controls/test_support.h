// Helpers of the control tests: pixels of windows and bitmaps, message pumping, a host window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

// Handles what is queued, then returns.
void Pump();
// Handles messages until `done` says so or `ms` milliseconds pass; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 3000);
// Handles messages for `ms` milliseconds.
void PumpFor(DWORD ms);

// The colours of a w x h area of a bitmap (row by row), read through a memory context.
std::vector<COLORREF> BitmapPixels(HBITMAP bitmap, int x, int y, int w, int h);
// The same of a window's client area, after it has painted.
std::vector<COLORREF> WindowPixels(HWND window, int x, int y, int w, int h);

// A white top-level window at (0, 0) whose children the tests make; it records WM_COMMAND.
struct Host {
  HWND window = nullptr;
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  explicit Host(int width = 480, int height = 260);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
};

// A 32-bit top-down DIB section with a memory context, filled with one colour.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  int width, height;
  Canvas(int w, int h, COLORREF fill);
  ~Canvas();
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  std::vector<COLORREF> Pixels(int x, int y, int w, int h) const;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
};

HINSTANCE Self();

}  // namespace test
