// The window classes of the container's parts: each registers one of its own, with the
// arrow cursor and the face colour behind it, once per program run.
#pragma once

#include <windows.h>

namespace demo {

// Registers the class; true also when an earlier part of the run registered it already.
// The icon is for the frame's class only.
inline bool RegisterPartClass(HINSTANCE instance, const char* name, WNDPROC procedure,
                              HICON icon = nullptr) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  return RegisterClassA(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace demo
