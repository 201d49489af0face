// SETUP.EXE: installs Quillon from the directory it starts in, as its script SETUP.INF
// lists. Two modal dialogs run one after the other: MAIN asks for the installation
// directory, STATUS copies the files (one per timer tick), registers the dialog font and
// offers the program group and the restart.
#pragma once

#include <windows.h>

#include <string>

constexpr DWORD CopyBufferSize = 300000;

// How a run of setup ended.
enum class SetupEnd {
  Installed,   // every file copied (the group and restart questions answered either way)
  Incomplete,  // copying ended, but some file could not be installed
  Cancelled,   // the user cancelled (message 1002 shown)
  NoGauge,     // GAUGE.DLL could not be loaded (message 1000)
  NoMemory,    // no copy buffer (messages 1004 and 1002)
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
};

// The start directory from the current directory: a root such as "A:\" stays as it is,
// a deeper directory gets a backslash.
std::string StartDirectoryFrom(const std::string& currentDirectory);

// What the run asks of the system that a test replaces: the copy buffer (GlobalAlloc) and
// the restart (ExitWindowsEx), so that a failing allocation and a Yes to the restart can be
// tried without running out of memory or ending the session.
struct SetupSystem {
  void* (*allocate)(DWORD size) = nullptr;
  void (*restart)() = nullptr;
};

// The whole run.
SetupEnd RunSetup(HINSTANCE instance, const SetupSystem& system = {});
