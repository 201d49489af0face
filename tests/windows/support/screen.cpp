/*
 * Copies screen areas into memory and turns them into colours, row by row from the top. The client
 * and screenshot functions only work out a screen rectangle and pass it on to CaptureScreen, so
 * whatever covers a window is captured with it. Pictures are written only when the environment
 * variable names a folder.
 */
#include "tests/windows/support/screen.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "base/win32.h"

namespace {

// A 24-bit bottom-up bitmap file of w x h pixels given row by row from the top.
void WriteBitmapOfPixels(const std::string& path, const std::vector<COLORREF>& pixels, int w,
                         int h) {
  // Bitmap rows are padded to a multiple of 4 bytes: w = 5 needs 15 bytes and gets (15 + 3) & ~3 =
  // 16.
  int stride = (w * 3 + 3) & ~3;
  std::string bits(size_t(stride) * h, '\0');
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The file starts with the bottom row: with h = 4, file row 0 takes pixel row 3. Each pixel
      // is stored blue, green, red.
      COLORREF c = pixels[size_t(h - 1 - y) * w + x];
      char* p = &bits[size_t(y) * stride + x * 3];
      p[0] = char(GetBValue(c)), p[1] = char(GetGValue(c)), p[2] = char(GetRValue(c));
    }
  BITMAPINFOHEADER ih = {};
  ih.biSize = sizeof ih, ih.biWidth = w, ih.biHeight = h, ih.biPlanes = 1, ih.biBitCount = 24;
  BITMAPFILEHEADER fh = {};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + DWORD(bits.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.write(reinterpret_cast<const char*>(&ih), sizeof ih);
  // The string is written by its length, so zero bytes do not end it early.
  out << bits;
}

void SaveArea(const RECT& area, const char* name) {
  const char* dir = std::getenv("QUILLON_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  WriteBitmapOfPixels(std::string(dir) + "\\" + name + ".bmp", CaptureScreen(area),
                      area.right - area.left, area.bottom - area.top);
}

}  // namespace

std::vector<COLORREF> CaptureScreen(const RECT& r) {
  int w = r.right - r.left, h = r.bottom - r.top;
  std::vector<COLORREF> pixels(size_t(w) * h);
  gdi::WindowDC screen(nullptr);
  gdi::MemoryDC memory(screen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  gdi::Bitmap dib(CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  gdi::Select selected(memory, dib);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  // GDI may batch its drawing; the copy has to be complete before the bits are read directly.
  GdiFlush();
  const auto* p = static_cast<const DWORD*>(bits);
  // The DIB holds red in the high byte and COLORREF in the low one, so 0x00112233 becomes
  // 0x00332211. Rows of 32-bit pixels have no padding, so one index runs through them all.
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
  return pixels;
}

std::vector<COLORREF> CaptureClient(HWND window, int x, int y, int w, int h) {
  POINT origin = {x, y};
  ClientToScreen(window, &origin);
  return CaptureScreen(RECT{origin.x, origin.y, origin.x + w, origin.y + h});
}

// A client rectangle starts at 0, 0, so its right and bottom are the width and height.
std::vector<COLORREF> CaptureClient(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return CaptureClient(window, 0, 0, client.right, client.bottom);
}

void SaveScreenshot(HWND window, const char* name) {
  if (!window) return;
  // A window just shown may not have painted all its children yet (a box's second button):
  // what is pending is painted first, so the picture is what the user sees a moment later.
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  RECT r;
  GetWindowRect(window, &r);
  SaveArea(r, name);
}

void SaveScreen(const char* name) {
  SaveArea(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, name);
}
