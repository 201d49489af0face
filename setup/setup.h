// SETUP.EXE: installs Quillon from the directory it starts in, as its script SETUP.INF
// lists. Two modal dialogs run one after the other: MAIN asks for the installation
// directory, STATUS copies the files (one per timer tick), registers the dialog font and
// offers the program group and the restart.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "setup/install_log.h"

constexpr DWORD CopyBufferSize = 300000;

// How a run of setup ended.
enum class SetupEnd {
  Installed,   // every file copied (the group and restart questions answered either way)
  Incomplete,  // copying ended, but some file could not be installed
  Cancelled,   // the user cancelled (message 1002 shown)
  NoGauge,     // GAUGE.DLL could not be loaded (message 1000)
  NoMemory,    // no copy buffer (messages 1004 and 1002)
  NoScript,    // no SETUP.INF beside SETUP.EXE nor in the current directory
};

// What the run asks of the system that a test replaces: the copy buffer (GlobalAlloc), the
// restart (ExitWindowsEx) and a drive's free space (GetDiskFreeSpaceEx), so that a failing
// allocation, a Yes to the restart and a full drive can be tried without running out of
// memory, ending the session or filling a disk. Null members take the system's.
struct SetupSystem {
  void* (*allocate)(DWORD size) = nullptr;
  void (*restart)() = nullptr;
  // The bytes free to the caller on the drive of `directory`; false when unknown.
  bool (*freeSpace)(const std::string& directory, unsigned long long& bytes) = nullptr;
  // Milliseconds of copying a tick of the copy timer, after its first file (0: one file).
  DWORD copyMilliseconds = 40;
};

// A file this run wrote into the system directory, and where the file it replaced waits
// (empty when there was none), so that a run that does not finish can take it back.
struct SystemFile {
  std::string path;
  std::string saved;
};

// What the run works with, from the start to the end.
struct SetupState {
  HINSTANCE instance = nullptr;
  std::string startDirectory;  // with a backslash at its end
  std::string scriptPath;      // startDirectory + "SETUP.INF"
  std::string installDirectory = "C:\\QUILLON";
  void* copyBuffer = nullptr;  // CopyBufferSize bytes of fixed global memory
  DWORD copyBufferSize = CopyBufferSize;
  SetupEnd end = SetupEnd::Cancelled;
  const SetupSystem* system = nullptr;
  InstallLog log;                       // what this run made, for INSTALL.LOG
  std::vector<SystemFile> systemFiles;  // taken back when the run does not finish
  bool fontCopied = false;              // QUILLON.FON reached the system directory
  bool fontRegistered = false;          // this run wrote the WIN.INI entry
  std::string fontBefore;               // the entry's value before (empty: none)
};

// The start directory from the current directory: a root such as "A:\" stays as it is,
// a deeper directory gets a backslash.
std::string StartDirectoryFrom(const std::string& currentDirectory);

// The start directory: the current directory when it holds SETUP.INF, otherwise the
// folder `program` (SETUP.EXE's path) is in; empty when neither holds it.
std::string FindStartDirectory(const std::string& currentDirectory, const std::string& program);

// The whole run. `program` is the path SETUP.EXE runs from (GetModuleFileName when empty).
SetupEnd RunSetup(HINSTANCE instance, const SetupSystem& system = {},
                  const std::string& program = {});

// Free bytes on the drive of `directory`, through the system's hook or GetDiskFreeSpaceEx.
bool FreeSpaceOf(const SetupSystem& system, const std::string& directory,
                 unsigned long long& bytes);

// Puts back what the run wrote into the system directory and WIN.INI (a run that was
// cancelled or did not install every file), and drops its uninstall entry.
void TakeBackSystemChanges(SetupState& state);
// Deletes the saved copies of the system files this run replaced, once it has finished.
void ForgetSavedSystemFiles(SetupState& state);

// The path of SETUP.EXE that runs.
std::string ProgramPath();
