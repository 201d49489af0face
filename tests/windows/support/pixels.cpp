/*
 * Reads pixels one by one with GetPixel, whatever the source: a bitmap is first selected into a
 * memory context, a window is first made to paint. Canvas owns its context and bitmap, and it can
 * be read back the same way.
 */
#include "tests/windows/support/pixels.h"

#include "base/win32.h"
#include "tests/windows/support/pump.h"

namespace {

// Pixel (i, j) lands at (j - y) * w + (i - x): with w = 3, the second pixel of the second row is
// element 4.
std::vector<COLORREF> PixelsOf(HDC dc, int x, int y, int w, int h) {
  std::vector<COLORREF> pixels;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) pixels.push_back(GetPixel(dc, i, j));
  return pixels;
}

}  // namespace

// The bitmap must not be selected into another context meanwhile, as GDI allows only one at a
// time.
std::vector<COLORREF> BitmapPixels(HBITMAP bitmap, int x, int y, int w, int h) {
  gdi::WindowDC screen(nullptr);
  gdi::MemoryDC memory(screen);
  gdi::Select selected(memory, bitmap);
  return PixelsOf(memory, x, y, w, h);
}

std::vector<COLORREF> BitmapFilePixels(const std::string& path, int x, int y, int w, int h) {
  gdi::Bitmap bitmap(
      static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
  if (!bitmap) return {};
  return BitmapPixels(bitmap, x, y, w, h);
}

std::vector<COLORREF> WindowPixels(HWND window, int x, int y, int w, int h) {
  UpdateWindow(window);
  Pump();
  gdi::WindowDC dc(window);
  return PixelsOf(dc, x, y, w, h);
}

COLORREF PixelAt(HWND window, int x, int y) { return WindowPixels(window, x, y, 1, 1)[0]; }

Canvas::Canvas(int w, int h, COLORREF fill) : width(w), height(h) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  // A negative height makes the rows run from the top down.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  dc = CreateCompatibleDC(nullptr);
  bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  old = SelectObject(dc, bitmap);
  gdi::Brush brush(CreateSolidBrush(fill));
  RECT all{0, 0, w, h};
  FillRect(dc, &all, brush);
}

// A bitmap cannot be deleted while it is selected, so the context's first one goes back before the
// deletions.
Canvas::~Canvas() {
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

std::vector<COLORREF> Canvas::Pixels(int x, int y, int w, int h) const {
  return PixelsOf(dc, x, y, w, h);
}
