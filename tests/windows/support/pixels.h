// Pixels away from the screen: of a bitmap, read through a memory context; of a window, read
// through its own context after it has painted; and a canvas to draw on and read back.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The colours of a w x h area of a bitmap, row by row.
std::vector<COLORREF> BitmapPixels(HBITMAP bitmap, int x, int y, int w, int h);
// The same of a bitmap file (empty when it does not load).
std::vector<COLORREF> BitmapFilePixels(const std::string& path, int x, int y, int w, int h);
// The same of a window's client area, once the window has painted.
std::vector<COLORREF> WindowPixels(HWND window, int x, int y, int w, int h);
// One pixel of a window's client area, once the window has painted.
COLORREF PixelAt(HWND window, int x, int y);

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
