// DEMO.EXE: the control container. `DEMO.EXE [FORM]` starts with the sample controls beside
// it loaded, and with the form file FORM opened when one is named, else with the demo form
// DEMO.FRM beside the program (what the program group's Demo item starts) when it is there.
// `DEMO.EXE /try LIB` starts with a form in LIB's folder holding one instance of LIB's
// control (quillon-gen --try, Quillon's Build and Try).
#include <windows.h>

#include <string>

#include "container.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int show) {
  demo::Container container;
  container.quitOnDestroy = true;
  if (!container.Create(true)) {
    MessageBoxA(nullptr, "The demo's window could not be made.", "Quillon Demo",
                MB_OK | MB_ICONHAND);
    return 1;
  }
  std::string form = cmdLine ? cmdLine : "";
  while (!form.empty() && form.back() == ' ') form.pop_back();
  while (!form.empty() && form.front() == ' ') form.erase(0, 1);
  if (form.size() >= 2 && form.front() == '"' && form.back() == '"')
    form = form.substr(1, form.size() - 2);
  std::string tryLibrary;
  if (form.rfind("/try ", 0) == 0 || form.rfind("/TRY ", 0) == 0) {
    tryLibrary = form.substr(5);
    while (!tryLibrary.empty() && tryLibrary.front() == ' ') tryLibrary.erase(0, 1);
    if (tryLibrary.size() >= 2 && tryLibrary.front() == '"' && tryLibrary.back() == '"')
      tryLibrary = tryLibrary.substr(1, tryLibrary.size() - 2);
    form.clear();
  } else if (form.empty()) {
    char path[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string beside(path, n);
    beside = beside.substr(0, beside.find_last_of('\\') + 1) + "DEMO.FRM";
    if (n > 0 && n < MAX_PATH && GetFileAttributesA(beside.c_str()) != INVALID_FILE_ATTRIBUTES)
      form = beside;
  }
  ShowWindow(container.Frame(), show);
  UpdateWindow(container.Frame());
  if (!tryLibrary.empty())
    container.TryLibrary(tryLibrary);
  else if (!form.empty())
    container.OpenForm(form);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (container.TranslateAccelerator(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
