#include "setup/install_checks.h"

#include "base/win32.h"
#include "setup/messages.h"
#include "setup/script.h"
#include "setup/setup_ids.h"

namespace {

std::string Kilobytes(unsigned long long bytes) { return std::to_string((bytes + 1023) / 1024); }

// The root a path's free space is counted on ("C:\", "\\server\share\"), in capitals.
std::string VolumeOf(const std::string& path) {
  char volume[MAX_PATH] = {};
  std::string root;
  if (GetVolumePathNameA(path.c_str(), volume, MAX_PATH))
    root = volume;
  else
    root = path.substr(0, 3);
  CharUpperBuffA(root.data(), DWORD(root.size()));
  return root;
}

// The drive letter's part of a path ("Q:") when the drive does not exist; empty otherwise.
std::string MissingDrive(const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return {};
  std::string root = path.substr(0, 2) + "\\";
  return GetDriveTypeA(root.c_str()) == DRIVE_NO_ROOT_DIR ? path.substr(0, 2) : std::string();
}

// Writes a small file into `directory` and removes it; the system's error when it cannot.
DWORD TryWriting(const std::string& directory) {
  char name[MAX_PATH] = {};
  if (!GetTempFileNameA(directory.c_str(), "QSU", 0, name)) return GetLastError();
  DWORD error = 0;
  {
    win32::File probe(CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD put = 0;
    if (!probe || !WriteFile(probe, "Quillon", 7, &put, nullptr) || put != 7 || !probe.Close())
      error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
  }
  if (!DeleteFileA(name) && !error) error = GetLastError();
  return error;
}

std::string CheckSpace(const SetupState& state, const std::string& directory) {
  unsigned long long installNeed = 0, systemNeed = 0;
  for (const FileEntry& e : ReadFileEntries(state.scriptPath))
    (e.directoryKey == "0" ? systemNeed : installNeed) += e.size;
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  const SetupSystem none;
  const SetupSystem& hooks = state.system ? *state.system : none;
  bool shared = VolumeOf(directory + "\\") == VolumeOf(std::string(system) + "\\");
  unsigned long long free = 0;
  unsigned long long need = shared ? installNeed + systemNeed : installNeed;
  if (need > 0 && FreeSpaceOf(hooks, directory, free) && free < need)
    return FormatSetupText(IDS_NO_SPACE, {directory, Kilobytes(free), Kilobytes(need)});
  if (!shared && systemNeed > 0 && FreeSpaceOf(hooks, system, free) && free < systemNeed)
    return FormatSetupText(IDS_NO_SYSTEM_SPACE, {system, Kilobytes(free), Kilobytes(systemNeed)});
  return {};
}

}  // namespace

std::string CheckInstallDirectory(const SetupState& state, const std::string& typed,
                                  std::vector<std::string>& made) {
  std::string directory = WithoutTrailingBackslash(typed);
  if (directory.size() == 2 && directory[1] == ':') directory += "\\";  // a drive's root
  std::string message;
  if (std::string drive = MissingDrive(directory); !drive.empty()) {
    message =
        FormatSetupText(IDS_CANNOT_CREATE, {directory, FormatSetupText(IDS_NO_DRIVE, {drive})});
  } else if (!MakeDirectoryPath(directory, &made)) {
    DWORD error = GetLastError();
    message = FormatSetupText(IDS_CANNOT_CREATE, {directory, SystemErrorText(error)});
  } else if (DWORD error = TryWriting(directory)) {
    message = FormatSetupText(IDS_CANNOT_WRITE_DIRECTORY, {directory, SystemErrorText(error)});
  } else {
    message = CheckSpace(state, directory);
  }
  if (!message.empty()) {
    for (auto d = made.rbegin(); d != made.rend(); ++d) RemoveDirectoryA(d->c_str());
    made.clear();
  }
  return message;
}
