// QUILLON.EXE: a hidden main window whose creation runs the whole program. Its title is
// what the task list shows while Quillon runs.
#include <windows.h>

#include "ui/program.h"
#include "ui/startup.h"

namespace {

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      RunQuillon(window);
      break;  // and the default processing
    case WM_SYSCOLORCHANGE:
      FollowColourScheme();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ProgramInstance = instance;
  std::string font = LoadDialogFont();

  WNDCLASSA wc = {};
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  wc.lpszClassName = MainClassName;
  RegisterClassA(&wc);
  CreateWindowA(MainClassName, MainTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 180, 170, 300, 160,
                nullptr, nullptr, instance, nullptr);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  UnloadDialogFont(font);
  return 0;
}
