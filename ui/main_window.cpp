// QUILLON.EXE: a hidden main window whose creation runs the whole program. Its title is
// what the task list shows while Quillon runs.
#include <windows.h>
#include <windowsx.h>

#include "ui/program.h"
#include "ui/saved_control.h"
#include "ui/startup.h"

namespace {

BOOL MainWindow_OnCreate(HWND window, LPCREATESTRUCT) {
  RunQuillon(window);
  return TRUE;
}

void MainWindow_OnSysColorChange(HWND) { FollowColourScheme(); }

void MainWindow_OnDestroy(HWND) { PostQuitMessage(0); }

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_MSG(window, WM_CREATE, MainWindow_OnCreate);
    HANDLE_MSG(window, WM_SYSCOLORCHANGE, MainWindow_OnSysColorChange);
    HANDLE_MSG(window, WM_DESTROY, MainWindow_OnDestroy);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  ProgramInstance = instance;
  // QUILLON.EXE PATH\F.QLN opens a saved control when the Project page starts.
  if (std::string saved = FirstCommandLineArgument(commandLine); !saved.empty())
    SetStartingSavedControl(saved);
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
