// Owning wrappers for the GDI objects a drawing makes and frees: device contexts, bitmaps,
// fonts, pens and brushes, and the selection of an object into a context. Every drawing in
// Quillon makes its objects on the stack with these, so nothing leaks on an early return.
#pragma once

#include <windows.h>

#include <utility>

namespace gdi {

// A GDI object (HBITMAP, HFONT, HPEN, HBRUSH) deleted with DeleteObject when it goes.
template <class Handle>
class Object {
 public:
  Object() = default;
  explicit Object(Handle handle) : handle_(handle) {}
  Object(Object&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Object& operator=(Object&& other) noexcept {
    if (this != &other) {
      Reset(std::exchange(other.handle_, nullptr));
    }
    return *this;
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() { Reset(); }

  Handle Get() const { return handle_; }
  operator Handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Gives the handle up without deleting it.
  Handle Release() { return std::exchange(handle_, nullptr); }
  void Reset(Handle handle = nullptr) {
    if (handle_) {
      DeleteObject(handle_);
    }
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

using Bitmap = Object<HBITMAP>;
using Font = Object<HFONT>;
using Pen = Object<HPEN>;
using Brush = Object<HBRUSH>;

// A bitmap resource of a module, by name ("SPIN") or by number (1021).
inline Bitmap LoadBitmapResource(HINSTANCE module, const char* name) {
  return Bitmap(LoadBitmapA(module, name));
}
inline Bitmap LoadBitmapResource(HINSTANCE module, int id) {
  return Bitmap(LoadBitmapA(module, MAKEINTRESOURCEA(id)));
}

// A solid pen.
inline Pen SolidPen(int width, COLORREF colour) { return Pen(CreatePen(PS_SOLID, width, colour)); }

// Selects an object into a context and puts the previous one back when it goes, so the
// object can be deleted afterwards (an object still selected cannot be).
class Select {
 public:
  Select(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  Select(const Select&) = delete;
  Select& operator=(const Select&) = delete;
  ~Select() {
    if (old_ && old_ != HGDI_ERROR) {
      SelectObject(dc_, old_);
    }
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A context this code made, deleted with DeleteDC when it goes.
class OwnedDC {
 public:
  explicit OwnedDC(HDC dc) : dc_(dc) {}
  OwnedDC(const OwnedDC&) = delete;
  OwnedDC& operator=(const OwnedDC&) = delete;
  ~OwnedDC() {
    if (dc_) {
      DeleteDC(dc_);
    }
  }
  HDC Get() const { return dc_; }
  operator HDC() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HDC dc_;
};

// A memory context compatible with another context (or with the screen).
class MemoryDC : public OwnedDC {
 public:
  explicit MemoryDC(HDC compatible_with) : OwnedDC(CreateCompatibleDC(compatible_with)) {}
};

// A context made with CreateDC, for example CreateDC("DISPLAY") for the whole screen.
class CreatedDC : public OwnedDC {
 public:
  CreatedDC(const char* driver, const char* device = nullptr)
      : OwnedDC(CreateDCA(driver, device, nullptr, nullptr)) {}
};

// BeginPaint ... EndPaint for one WM_PAINT.
class PaintDC {
 public:
  explicit PaintDC(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  ~PaintDC() { EndPaint(window_, &ps_); }
  HDC Get() const { return dc_; }
  operator HDC() const { return dc_; }
  const PAINTSTRUCT& Paint() const { return ps_; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// GetDC ... ReleaseDC of a window's client area (nullptr: the screen).
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() {
    if (dc_) {
      ReleaseDC(window_, dc_);
    }
  }
  HDC Get() const { return dc_; }
  operator HDC() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// Copies a width x height part of a bitmap, from (source_x, source_y), to (x, y) of a
// context (SRCCOPY, through a compatible memory context). Does nothing for a null bitmap.
inline void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height,
                       int source_x = 0, int source_y = 0) {
  if (!bitmap) {
    return;
  }
  MemoryDC memory(dc);
  Select chosen(memory, bitmap);
  BitBlt(dc, x, y, width, height, memory, source_x, source_y, SRCCOPY);
}

}  // namespace gdi
