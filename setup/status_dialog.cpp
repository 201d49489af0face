// The dialog "STATUS": makes the installation directory and the [Dirs] directories, then
// copies whole [Files] entries for up to 40 milliseconds a tick of timer 200, advancing the
// gauge after each tick; at the end registers the dialog font (when it was copied), writes
// INSTALL.LOG and the uninstall entry, and offers the program group (started through
// PMSCRIPT.EXE and waited for on timer 300). Cancel asks first at every stage.
//
// Every file that could not be installed (a missing source, an entry that names no file, a
// destination that cannot be written, a copy whose size or CRC-32 is not the one SETUP.INF
// gives, a file in use the user chose to leave out) is reported when it happens; copying goes
// on, and the closing notice then says the installation is incomplete instead of offering the
// group. A run that does not finish takes back what it wrote into the system directory and
// WIN.INI: a program elsewhere must not find half a Quillon there.
#include <windows.h>
#include <tlhelp32.h>

#include <cmath>
#include <fstream>

#include "base/win32.h"
#include "gauge.h"
#include "setup/copy.h"
#include "setup/uninstall.h"
#include "setup/dialogs.h"
#include "setup/messages.h"
#include "setup/script.h"
#include "setup/setup_ids.h"

namespace {

constexpr UINT_PTR CopyTimer = 200;
constexpr UINT CopyPeriod = 50;
constexpr UINT_PTR WaitTimer = 300;
constexpr UINT WaitPeriod = 100;
constexpr DWORD GroupWindowWait = 3000;  // milliseconds the group's window may take to show
constexpr const char* GroupName = "Quillon 2.11";

enum class Stage { Copying, Finishing, Waiting };

struct StatusInfo {
  SetupState* state = nullptr;
  Stage stage = Stage::Copying;
  int fileCount = 0;       // entries of [Files]
  int fileNumber = 1;      // the entry the next tick copies
  int notInstalled = 0;    // entries that were skipped or failed
  int tasksNoted = 0;      // running processes before PMSCRIPT.EXE started
  DWORD groupProgram = 0;  // PMSCRIPT.EXE's process, 0 when it did not start
  DWORD programEnded = 0;  // when PMSCRIPT.EXE was seen to have ended (0: not yet)
};

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string UninstallerPath(const SetupState& state) {
  return WithoutTrailingBackslash(state.installDirectory) + "\\SETUP.EXE";
}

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

void WriteInstallLog(const SetupState& state) {
  std::string path = WithoutTrailingBackslash(state.installDirectory) + "\\" + InstallLogName;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << state.log.Text();
}

// What stays of a run that does not finish: the files outside the system directory, which
// INSTALL.LOG still lists so that SETUP.EXE /U can remove them.
void EndUnfinished(HWND dialog, SetupEnd end) {
  SetupState& state = *InfoOf(dialog).state;
  TakeBackSystemChanges(state);
  if (!state.log.files.empty()) WriteInstallLog(state);
  EndSetup(dialog, end);
}

void CancelSetup(HWND dialog) { EndUnfinished(dialog, SetupEnd::Cancelled); }

// The restart question follows once the dialog has closed: RunSetup asks it.
void EndInstalled(HWND dialog) {
  ForgetSavedSystemFiles(*InfoOf(dialog).state);
  EndSetup(dialog, SetupEnd::Installed);
}

bool WriteGroupScript(const SetupState& state, const std::string& path, bool uninstaller) {
  std::vector<UINT> ids;
  for (UINT id = IDS_GROUP_FIRST; id < IDS_GROUP_LAST; ++id) ids.push_back(id);
  if (uninstaller) ids.push_back(IDS_GROUP_UNINSTALL);
  ids.push_back(IDS_GROUP_LAST);
  std::string text =
      GroupScriptText(state.instance, ids, WithoutTrailingBackslash(state.installDirectory));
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

// A file setup wrote itself, logged with its size and CRC-32 as written.
void LogWrittenFile(SetupState& state, const std::string& path) {
  CopiedFile written;
  if (FileCrc(path, state.copyBuffer, state.copyBufferSize, written))
    state.log.files.push_back({path, written.size, written.crc});
}

void OfferGroup(HWND dialog) {
  StatusInfo& info = InfoOf(dialog);
  if (SetupMessage(dialog, IDS_CREATE_GROUP, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    EndInstalled(dialog);
    return;
  }
  SetupState& state = *info.state;
  std::string bin = WithoutTrailingBackslash(state.installDirectory) + "\\BIN\\";
  state.log.group = GroupName;
  WriteGroupScript(state, bin + "PMSCRIPT.INF", Exists(UninstallerPath(state)));
  LogWrittenFile(state, bin + "PMSCRIPT.INF");
  WriteInstallLog(state);
  bool ignored;
  info.tasksNoted = CountRunningPrograms(0, ignored);
  info.groupProgram = StartGroupProgram(bin + "PMSCRIPT.EXE");
  info.stage = Stage::Waiting;
  SetTimer(dialog, WaitTimer, WaitPeriod, nullptr);
}

void RegisterFont(SetupState& state) {
  if (!state.fontCopied) return;
  // A WIN.INI that this entry makes goes again with the entry.
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  std::string winIni = WithoutTrailingBackslash(windows) + "\\WIN.INI";
  if (!Exists(winIni)) state.log.created.push_back(winIni);
  char before[1024] = {};
  GetProfileStringA("fonts", "Quillon", "", before, sizeof before);
  state.fontBefore = before;
  WriteProfileStringA("fonts", "Quillon", FontEntryValue().c_str());
  state.fontRegistered = true;
  state.log.profile.push_back({"fonts", "Quillon"});
}

// SETUP.EXE of the disk goes into the installation directory, where its group item and the
// uninstall entry start it with /U.
void InstallUninstaller(SetupState& state) {
  std::string source = state.startDirectory + "SETUP.EXE";
  std::string target = UninstallerPath(state);
  if (!Exists(source) || lstrcmpiA(source.c_str(), target.c_str()) == 0) return;
  CopiedFile copied;
  if (CopyThroughBuffer(source, target, state.copyBuffer, state.copyBufferSize, &copied) !=
      CopyResult::Copied)
    return;
  state.log.files.push_back({target, copied.size, copied.crc});
  state.log.uninstallKey = WriteUninstallEntry(state.installDirectory, target);
}

void Finish(HWND dialog) {
  StatusInfo& info = InfoOf(dialog);
  SetupState& state = *info.state;
  info.stage = Stage::Finishing;
  SetBar(dialog, 100);
  KillTimer(dialog, CopyTimer);
  if (info.notInstalled > 0) {
    SetupMessage(dialog, IDS_INCOMPLETE, MB_OK | MB_ICONEXCLAMATION);
    EndUnfinished(dialog, SetupEnd::Incomplete);
    return;
  }
  RegisterFont(state);
  InstallUninstaller(state);
  WriteInstallLog(state);
  OfferGroup(dialog);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Hex(unsigned long value) {
  char text[16];
  wsprintfA(text, "%08lX", value);
  return text;
}

// Before a file of the system directory is written: a copy of the file it replaces, so that
// a run that does not finish can put it back (once for each path).
void KeepSystemFile(SetupState& state, const std::string& path) {
  for (const SystemFile& f : state.systemFiles)
    if (lstrcmpiA(f.path.c_str(), path.c_str()) == 0) return;
  SystemFile kept{path, {}};
  if (Exists(path)) {
    std::string directory = path.substr(0, path.find_last_of('\\'));
    char saved[MAX_PATH] = {};
    if (GetTempFileNameA(directory.c_str(), "QSB", 0, saved) &&
        CopyFileA(path.c_str(), saved, FALSE))
      kept.saved = saved;
    else
      return;  // nothing to put back with: the file is then not touched on the way back
  }
  state.systemFiles.push_back(kept);
}

// Installs entry n; false when it could not be (and the user has been told).
bool InstallEntry(HWND dialog, int n) {
  SetupState& state = *InfoOf(dialog).state;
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
  bool system = entry.directoryKey == "0";
  if (system) KeepSystemFile(state, destination);
  CopiedFile copied;
  CopyResult result;
  while ((result = CopyThroughBuffer(source, destination, state.copyBuffer, state.copyBufferSize,
                                     &copied)) == CopyResult::InUse) {
    if (SetupMessageText(dialog, FormatSetupText(IDS_IN_USE, {destination}),
                         MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
      return false;
  }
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
  if (entry.checked && (copied.size != entry.size || copied.crc != entry.crc)) {
    DeleteFileA(destination.c_str());
    std::string why = copied.size != entry.size
                          ? FormatSetupText(IDS_DAMAGED_SIZE, {std::to_string(copied.size),
                                                               std::to_string(entry.size)})
                          : FormatSetupText(IDS_DAMAGED_CRC, {Hex(copied.crc), Hex(entry.crc)});
    SetupMessageText(dialog, FormatSetupText(IDS_DAMAGED, {entry.source, why, destination}),
                     MB_OK | MB_ICONHAND);
    return false;
  }
  state.log.files.push_back({destination, copied.size, copied.crc});
  if (system && lstrcmpiA(entry.destination.c_str(), "QUILLON.FON") == 0) state.fontCopied = true;
  return true;
}

// Whole files until the tick's time is up (at least one), so that many small files take a
// few ticks, not one each; the bar then shows the share of files done.
void OnCopyTick(HWND dialog) {
  StatusInfo& info = InfoOf(dialog);
  KillTimer(dialog, CopyTimer);
  DWORD start = GetTickCount();
  bool last = false;
  do {
    if (!InstallEntry(dialog, info.fileNumber)) ++info.notInstalled;
    last = info.fileNumber >= info.fileCount;
    if (!last) ++info.fileNumber;
  } while (!last && GetTickCount() - start < info.state->system->copyMilliseconds);
  int done = last ? info.fileCount : info.fileNumber - 1;
  SetBar(dialog, int(std::lround(100.0 * done / info.fileCount)));
  if (last) {
    Finish(dialog);
    return;
  }
  SetTimer(dialog, CopyTimer, CopyPeriod, nullptr);
}

// The group program has done its work once the running programs are back to the number
// noted before it started, or once it is no longer among them: the group windows its
// commands open stay running and would keep the count up for good.
bool GroupWindowShows() {
  HWND window = FindWindowA(nullptr, GroupName);
  return window && IsWindowVisible(window);
}

//
// The group's window comes up some time after the group program has ended; the restart
// question waits for it (a few seconds at most), so that it opens in front of the group.
void OnWaitTick(HWND dialog) {
  StatusInfo& info = InfoOf(dialog);
  if (!info.programEnded) {
    bool groupProgramRuns = false;
    int count = CountRunningPrograms(info.groupProgram, groupProgramRuns);
    if (count != info.tasksNoted && groupProgramRuns) return;
    info.programEnded = GetTickCount();
  }
  if (info.groupProgram && !GroupWindowShows() &&
      GetTickCount() - info.programEnded < GroupWindowWait)
    return;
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
  SetupState& state = *info.state;
  MakeDirectoryPath(state.installDirectory, &state.log.directories);
  SetCurrentDirectoryA(state.installDirectory.c_str());
  info.fileCount = CountFileEntries(state.scriptPath);
  MakeScriptDirectories(state.scriptPath, state.installDirectory, &state.log.directories);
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
