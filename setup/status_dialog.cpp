// The dialog "STATUS": makes the installation directory and the [Dirs] directories, then
// copies one [Files] entry per tick of timer 200, advancing the gauge; at the end registers
// the dialog font and offers the program group (started through PMSCRIPT.EXE and waited for
// on timer 300). Cancel asks first at every stage.
//
// Every file that could not be installed (a missing source, an entry that names no file, a
// destination that cannot be written) is reported when it happens; copying goes on, and the
// closing notice then says the installation is incomplete instead of offering the group.
#include <windows.h>
#include <tlhelp32.h>

#include <cmath>
#include <fstream>

#include "base/win32.h"
#include "gauge.h"
#include "setup/copy.h"
#include "setup/dialogs.h"
#include "setup/messages.h"
#include "setup/script.h"
#include "setup/setup_ids.h"

namespace {

constexpr UINT_PTR CopyTimer = 200;
constexpr UINT CopyPeriod = 50;
constexpr UINT_PTR WaitTimer = 300;
constexpr UINT WaitPeriod = 100;

enum class Stage { Copying, Finishing, Waiting };

struct StatusInfo {
  SetupState* state = nullptr;
  Stage stage = Stage::Copying;
  int fileCount = 0;       // entries of [Files]
  int fileNumber = 1;      // the entry the next tick copies
  double progress = 0;     // percent, before rounding
  int notInstalled = 0;    // entries that were skipped or failed
  int tasksNoted = 0;      // running processes before PMSCRIPT.EXE started
  DWORD groupProgram = 0;  // PMSCRIPT.EXE's process, 0 when it did not start
};

StatusInfo& InfoOf(HWND dialog) {
  return *reinterpret_cast<StatusInfo*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void SetBar(HWND dialog, int position) {
  SendDlgItemMessageA(dialog, IDC_GAUGE, GM_SETPOSITION, WPARAM(position), 0);
}

// Running processes, and whether `process` is one of them.
int CountRunningPrograms(DWORD process, bool& processRuns) {
  processRuns = false;
  win32::File snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return 0;
  int count = 0;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    ++count;
    if (process && entry.th32ProcessID == process) processRuns = true;
  }
  return count;
}

void EndSetup(HWND dialog, SetupEnd end) {
  InfoOf(dialog).state->end = end;
  KillTimer(dialog, CopyTimer);
  KillTimer(dialog, WaitTimer);
  EndDialog(dialog, 0);
}

void CancelSetup(HWND dialog) { EndSetup(dialog, SetupEnd::Cancelled); }

// The restart question follows once the dialog has closed: RunSetup asks it.
void EndInstalled(HWND dialog) { EndSetup(dialog, SetupEnd::Installed); }

bool WriteGroupScript(const SetupState& state, const std::string& path) {
  std::string text = GroupScriptText(state.instance, IDS_GROUP_FIRST, IDS_GROUP_LAST,
                                     WithoutTrailingBackslash(state.installDirectory));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out.flush());
}

// PMSCRIPT.EXE, started as WinExec(path, SW_SHOW) starts it, but with its process id kept.
DWORD StartGroupProgram(const std::string& path) {
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION pi = {};
  std::string command = "\"" + path + "\"";
  if (!CreateProcessA(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi))
    return 0;
  // Only the id is kept: the process is found again in the running ones.
  win32::Handle process(pi.hProcess), thread(pi.hThread);
  return pi.dwProcessId;
}

void OfferGroup(HWND dialog) {
  StatusInfo& info = InfoOf(dialog);
  if (SetupMessage(dialog, IDS_CREATE_GROUP, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    EndInstalled(dialog);
    return;
  }
  std::string bin = WithoutTrailingBackslash(info.state->installDirectory) + "\\BIN\\";
  bool ignored;
  info.tasksNoted = CountRunningPrograms(0, ignored);
  WriteGroupScript(*info.state, bin + "PMSCRIPT.INF");
  info.groupProgram = StartGroupProgram(bin + "PMSCRIPT.EXE");
  info.stage = Stage::Waiting;
  SetTimer(dialog, WaitTimer, WaitPeriod, nullptr);
}

void Finish(HWND dialog) {
  StatusInfo& info = InfoOf(dialog);
  info.stage = Stage::Finishing;
  SetBar(dialog, 100);
  KillTimer(dialog, CopyTimer);
  WriteProfileStringA("fonts", "Quillon", FontEntryValue().c_str());
  if (info.notInstalled > 0) {
    SetupMessage(dialog, IDS_INCOMPLETE, MB_OK | MB_ICONEXCLAMATION);
    EndSetup(dialog, SetupEnd::Incomplete);
    return;
  }
  OfferGroup(dialog);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Installs entry n; false when it could not be (and the user has been told).
bool InstallEntry(HWND dialog, int n) {
  const SetupState& state = *InfoOf(dialog).state;
  std::string value = ReadScriptValue(state.scriptPath, "Files", std::to_string(n));
  FileEntry entry;
  std::string directory;
  if (SplitFileEntry(value, entry))
    directory = DestinationDirectory(state.scriptPath, state.installDirectory, entry.directoryKey);
  if (directory.empty()) {
    SetupMessageText(dialog,
                     "The entry " + std::to_string(n) + "=" + value + " " +
                         LoadSetupText(state.instance, IDS_BAD_ENTRY),
                     MB_OK | MB_ICONHAND);
    return false;
  }
  std::string source = state.startDirectory + entry.source;
  std::string destination = directory + "\\" + entry.destination;
  CopyResult result =
      CopyThroughBuffer(source, destination, state.copyBuffer, state.copyBufferSize);
  if (result == CopyResult::SourceMissing) {
    SetupMessageText(dialog, "The " + Quoted(entry.source) + " file cannot be found.",
                     MB_OK | MB_ICONHAND);
    return false;
  }
  SetDlgItemTextA(dialog, IDC_FROM, source.c_str());
  SetDlgItemTextA(dialog, IDC_TO, destination.c_str());
  if (result == CopyResult::DestinationFailed) {
    SetupMessageText(
        dialog,
        "The " + Quoted(destination) + " " + LoadSetupText(state.instance, IDS_CANNOT_WRITE),
        MB_OK | MB_ICONHAND);
    return false;
  }
  return true;
}

void OnCopyTick(HWND dialog) {
  StatusInfo& info = InfoOf(dialog);
  KillTimer(dialog, CopyTimer);
  if (!InstallEntry(dialog, info.fileNumber)) ++info.notInstalled;
  SetTimer(dialog, CopyTimer, CopyPeriod, nullptr);
  info.progress += 100.0 / info.fileCount;
  SetBar(dialog, int(std::lround(info.progress)));
  if (info.fileNumber < info.fileCount)
    ++info.fileNumber;
  else
    Finish(dialog);
}

// The group program has done its work once the running programs are back to the number
// noted before it started, or once it is no longer among them: the group windows its
// commands open stay running and would keep the count up for good.
void OnWaitTick(HWND dialog) {
  StatusInfo& info = InfoOf(dialog);
  bool groupProgramRuns = false;
  int count = CountRunningPrograms(info.groupProgram, groupProgramRuns);
  if (count != info.tasksNoted && groupProgramRuns) return;
  KillTimer(dialog, WaitTimer);
  EndInstalled(dialog);
}

void OnCancel(HWND dialog) {
  StatusInfo& info = InfoOf(dialog);
  if (info.stage == Stage::Finishing) return;  // its own questions are up
  UINT_PTR timer = info.stage == Stage::Waiting ? WaitTimer : CopyTimer;
  UINT period = info.stage == Stage::Waiting ? WaitPeriod : CopyPeriod;
  KillTimer(dialog, timer);
  if (SetupMessage(dialog, IDS_CANCEL_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    CancelSetup(dialog);
    return;
  }
  SetTimer(dialog, timer, period, nullptr);
}

BOOL OnInitDialog(HWND dialog, StatusInfo& info) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&info));
  CentreDialog(dialog);
  SetBar(dialog, 0);
  const SetupState& state = *info.state;
  MakeDirectoryPath(state.installDirectory);
  SetCurrentDirectoryA(state.installDirectory.c_str());
  info.fileCount = CountFileEntries(state.scriptPath);
  MakeScriptDirectories(state.scriptPath, state.installDirectory);
  info.fileNumber = 1;
  if (info.fileCount == 0) {
    // Nothing to copy: the end comes at once, from the loop, once the dialog shows.
    PostMessageA(dialog, WM_APP, 0, 0);
  } else {
    SetTimer(dialog, CopyTimer, CopyPeriod, nullptr);
  }
  return TRUE;
}

INT_PTR CALLBACK StatusDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog, *reinterpret_cast<StatusInfo*>(lParam));
    case WM_TIMER:
      if (wParam == CopyTimer) OnCopyTick(dialog);
      if (wParam == WaitTimer) OnWaitTick(dialog);
      return TRUE;
    case WM_APP:
      Finish(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) OnCancel(dialog);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void RunStatusDialog(SetupState& state) {
  StatusInfo info;
  info.state = &state;
  state.end = SetupEnd::Cancelled;
  DialogBoxParamA(state.instance, "STATUS", nullptr, StatusDialogProc,
                  reinterpret_cast<LPARAM>(&info));
}
