#include "setup/setup.h"

#include "base/win32.h"
#include "ctl3d.h"
#include "setup/dialogs.h"
#include "setup/messages.h"
#include "setup/setup_ids.h"

namespace {

std::string CurrentDirectory() {
  DWORD size = GetCurrentDirectoryA(0, nullptr);
  std::string text(size, '\0');
  DWORD got = GetCurrentDirectoryA(size, text.data());
  text.resize(got);
  return text;
}

void* AllocateFixed(DWORD size) { return reinterpret_cast<void*>(GlobalAlloc(GMEM_FIXED, size)); }

// Restarting needs the shutdown privilege, which a process has to switch on for itself.
void RestartWindows() {
  HANDLE opened = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &opened)) {
    win32::Handle token(opened);
    TOKEN_PRIVILEGES p = {};
    p.PrivilegeCount = 1;
    p.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &p.Privileges[0].Luid))
      AdjustTokenPrivileges(token, FALSE, &p, 0, nullptr, nullptr);
  }
  ExitWindowsEx(EWX_REBOOT, SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_INSTALLATION |
                                SHTDN_REASON_FLAG_PLANNED);
}

}  // namespace

std::string StartDirectoryFrom(const std::string& currentDirectory) {
  if (currentDirectory.size() > 3) return currentDirectory + '\\';
  return currentDirectory;
}

void CentreDialog(HWND dialog) {
  RECT client, outer;
  GetClientRect(dialog, &client);
  GetWindowRect(dialog, &outer);
  int x = GetSystemMetrics(SM_CXSCREEN) / 2 - client.right / 2;
  int y = GetSystemMetrics(SM_CYSCREEN) / 2 - client.bottom / 2 - GetSystemMetrics(SM_CYCAPTION);
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SetupEnd RunSetup(HINSTANCE instance, const SetupSystem& system) {
  SetupState state;
  state.instance = instance;
  state.startDirectory = StartDirectoryFrom(CurrentDirectory());
  state.scriptPath = state.startDirectory + "SETUP.INF";

  // Loaded before the first dialog that shows a gauge, freed after the last.
  win32::Module gauge(LoadLibraryA("GAUGE.DLL"));
  if (!gauge) {
    SetupMessage(nullptr, IDS_NO_GAUGE, MB_OK | MB_ICONHAND);
    return SetupEnd::NoGauge;
  }
  Ctl3dRegister(instance);
  Ctl3dAutoSubclass(instance);

  win32::GlobalMemory copyBuffer(
      (system.allocate ? system.allocate : AllocateFixed)(state.copyBufferSize));
  state.copyBuffer = copyBuffer.Get();
  if (!state.copyBuffer) {
    SetupMessage(nullptr, IDS_NO_MEMORY, MB_OK | MB_ICONHAND);
    SetupMessage(nullptr, IDS_NOT_INSTALLED, MB_OK | MB_ICONINFORMATION);
    state.end = SetupEnd::NoMemory;
  } else if (RunMainDialog(state) == IDOK) {
    RunStatusDialog(state);
  } else {
    state.end = SetupEnd::Cancelled;
  }
  // The closing messages have no owner: the dialog they follow is gone.
  if (state.end == SetupEnd::Cancelled)
    SetupMessage(nullptr, IDS_NOT_INSTALLED, MB_OK | MB_ICONINFORMATION);
  if (state.end == SetupEnd::Installed &&
      SetupMessage(nullptr, IDS_RESTART, MB_YESNO | MB_ICONQUESTION) == IDYES)
    (system.restart ? system.restart : RestartWindows)();

  Ctl3dUnregister(instance);
  return state.end;
}
