#include "setup/setup.h"

#include "base/win32.h"
#include "ctl3d.h"
#include "setup/dialogs.h"
#include "setup/messages.h"
#include "setup/script.h"
#include "setup/uninstall.h"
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

std::string FindStartDirectory(const std::string& currentDirectory, const std::string& program) {
  auto holdsScript = [](const std::string& directory) {
    DWORD a = GetFileAttributesA((directory + "SETUP.INF").c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
  };
  std::string current = StartDirectoryFrom(currentDirectory);
  if (holdsScript(current)) return current;
  size_t slash = program.find_last_of("\\/");
  if (slash != std::string::npos) {
    std::string beside = StartDirectoryFrom(program.substr(0, slash == 2 ? 3 : slash));
    if (holdsScript(beside)) return beside;
  }
  return {};
}

bool FreeSpaceOf(const SetupSystem& system, const std::string& directory,
                 unsigned long long& bytes) {
  if (system.freeSpace) return system.freeSpace(directory, bytes);
  ULARGE_INTEGER free = {};
  std::string path = WithoutTrailingBackslash(directory) + "\\";
  if (!GetDiskFreeSpaceExA(path.c_str(), &free, nullptr, nullptr)) return false;
  bytes = free.QuadPart;
  return true;
}

void TakeBackSystemChanges(SetupState& state) {
  for (auto f = state.systemFiles.rbegin(); f != state.systemFiles.rend(); ++f) {
    if (f->saved.empty())
      DeleteFileA(f->path.c_str());
    else if (!MoveFileExA(f->saved.c_str(), f->path.c_str(), MOVEFILE_REPLACE_EXISTING))
      DeleteFileA(f->saved.c_str());  // the file in use was never replaced: it is the old one
    auto& files = state.log.files;
    for (size_t i = 0; i < files.size(); ++i)
      if (lstrcmpiA(files[i].path.c_str(), f->path.c_str()) == 0)
        files.erase(files.begin() + long(i--));
  }
  state.systemFiles.clear();
  if (state.fontRegistered)
    WriteProfileStringA("fonts", "Quillon",
                        state.fontBefore.empty() ? nullptr : state.fontBefore.c_str());
  state.fontRegistered = false;
  state.log.profile.clear();
  state.log.created.clear();
  if (!state.log.uninstallKey.empty()) RemoveUninstallEntry(state.log.uninstallKey);
  state.log.uninstallKey.clear();
}

void ForgetSavedSystemFiles(SetupState& state) {
  for (const SystemFile& f : state.systemFiles)
    if (!f.saved.empty()) DeleteFileA(f.saved.c_str());
  state.systemFiles.clear();
}

void CentreDialog(HWND dialog) {
  RECT client, outer;
  GetClientRect(dialog, &client);
  GetWindowRect(dialog, &outer);
  int x = GetSystemMetrics(SM_CXSCREEN) / 2 - client.right / 2;
  int y = GetSystemMetrics(SM_CYSCREEN) / 2 - client.bottom / 2 - GetSystemMetrics(SM_CYCAPTION);
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string ProgramPath() {
  char path[MAX_PATH] = {};
  DWORD got = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, got);
}

SetupEnd RunSetup(HINSTANCE instance, const SetupSystem& system, const std::string& program) {
  SetupState state;
  state.instance = instance;
  state.system = &system;
  // Started from another folder, setup still finds its disk beside itself; with no script
  // anywhere there is nothing to install, and it says so rather than install nothing.
  state.startDirectory =
      FindStartDirectory(CurrentDirectory(), program.empty() ? ProgramPath() : program);
  if (state.startDirectory.empty()) {
    SetupMessage(nullptr, IDS_NO_SCRIPT, MB_OK | MB_ICONHAND);
    return SetupEnd::NoScript;
  }
  state.scriptPath = state.startDirectory + "SETUP.INF";

  // Loaded before the first dialog that shows a gauge, freed after the last.
  // The disk's own GAUGE.DLL first: setup may have been started from another folder.
  win32::Module gauge(LoadLibraryA((state.startDirectory + "GAUGE.DLL").c_str()));
  if (!gauge) gauge.Reset(LoadLibraryA("GAUGE.DLL"));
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
  // In front of the group window the group program has just opened.
  if (state.end == SetupEnd::Installed &&
      SetupMessage(nullptr, IDS_RESTART,
                   MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND | MB_TOPMOST) == IDYES)
    (system.restart ? system.restart : RestartWindows)();

  Ctl3dUnregister(instance);
  return state.end;
}
