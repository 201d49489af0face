// Owners for what Win32 hands out and wants back, so that nothing leaks on an early return:
//   win32::  kernel handles (files, processes, threads, tokens, snapshots), loaded modules and
//            global memory;
//   gdi::    GDI objects (bitmaps, fonts, pens, brushes), device contexts and the selection of
//            an object into a context, and the drawing of a bitmap through them.
// Every owner lives on the stack or in a struct, frees its handle when it goes and can give it
// up (Release) to whoever keeps it for good. A handle the system keeps (a window class's
// brush, a module for the life of the process) is simply never put in one.
#pragma once

#include <windows.h>

#include <utility>

namespace win32 {

// The owner of one handle. `Traits` names the handle's type (Handle), the value that means
// "none" (Empty) and how the handle is given back (Free, true when the system took it back
// without a failure).
template <class Traits>
class Owner {
 public:
  using Handle = typename Traits::Handle;

  Owner() = default;
  explicit Owner(Handle handle) : handle_(handle) {}
  Owner(Owner&& other) noexcept : handle_(other.Release()) {}
  Owner& operator=(Owner&& other) noexcept {
    if (this != &other) {
      Reset(other.Release());
    }
    return *this;
  }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;
  ~Owner() { Close(); }

  Handle Get() const { return handle_; }
  operator Handle() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Empty(); }
  // Gives the handle up without freeing it.
  Handle Release() { return std::exchange(handle_, Traits::Empty()); }
  // Frees the handle held, if any, and holds `handle` instead.
  void Reset(Handle handle = Traits::Empty()) {
    Close();
    handle_ = handle;
  }
  // Frees the handle now. False when the system reports a failure: closing a written file is
  // where a full disk may show, so a writer checks this. An empty owner closes fine.
  bool Close() {
    if (!*this) {
      return true;
    }
    return Traits::Free(Release());
  }

 private:
  Handle handle_ = Traits::Empty();
};

// A kernel handle that is null when there is none: a process, a thread, a token.
struct HandleTraits {
  using Handle = HANDLE;
  static Handle Empty() { return nullptr; }
  static bool Free(Handle handle) { return CloseHandle(handle) != 0; }
};
using Handle = Owner<HandleTraits>;

// A kernel handle that is INVALID_HANDLE_VALUE when there is none: a file from CreateFile, a
// tool-help snapshot.
struct FileTraits {
  using Handle = HANDLE;
  static Handle Empty() { return INVALID_HANDLE_VALUE; }
  static bool Free(Handle handle) { return CloseHandle(handle) != 0; }
};
using File = Owner<FileTraits>;

// A library loaded with LoadLibrary, freed with FreeLibrary.
struct ModuleTraits {
  using Handle = HMODULE;
  static Handle Empty() { return nullptr; }
  static bool Free(Handle module) { return FreeLibrary(module) != 0; }
};
using Module = Owner<ModuleTraits>;

// Memory from GlobalAlloc, freed with GlobalFree.
struct GlobalMemoryTraits {
  using Handle = HGLOBAL;
  static Handle Empty() { return nullptr; }
  static bool Free(Handle memory) { return GlobalFree(memory) == nullptr; }
};
using GlobalMemory = Owner<GlobalMemoryTraits>;

}  // namespace win32

namespace gdi {

// A GDI object (HBITMAP, HFONT, HPEN, HBRUSH) deleted with DeleteObject when it goes.
template <class ObjectHandle>
struct ObjectTraits {
  using Handle = ObjectHandle;
  static Handle Empty() { return nullptr; }
  static bool Free(Handle object) { return DeleteObject(object) != 0; }
};
template <class Handle>
using Object = win32::Owner<ObjectTraits<Handle>>;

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

// Selects an object (a font, a bitmap, a pen, a brush) into a context and puts the previous
// one back when it goes, so the object can be deleted afterwards (an object still selected
// cannot be). A null object selects nothing: a window without a font of its own draws in
// the context's.
class Select {
 public:
  Select(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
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
struct OwnedDCTraits {
  using Handle = HDC;
  static Handle Empty() { return nullptr; }
  static bool Free(Handle dc) { return DeleteDC(dc) != 0; }
};
using OwnedDC = win32::Owner<OwnedDCTraits>;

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

// BeginPaint ... EndPaint for one WM_PAINT. Declared before the selections of a paint, it
// outlives them: the old objects go back before EndPaint gives the context up.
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

// GetDC ... ReleaseDC of a window's client area (nullptr: the screen), or GetDCEx with its
// clipping region and DCX_ flags.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  WindowDC(HWND window, HRGN clip, DWORD flags)
      : window_(window), dc_(GetDCEx(window, clip, flags)) {}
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
