// The recipe is a shell script run outside Quillon: under Wine a Windows process that starts
// a file which is not a Windows executable gets it started by the host (ntdll forks and execs
// it, with the Windows command line split into its arguments), but gets no process handle to
// wait on. So the recipe writes its output and, last, its exit status into files of the
// project's build folder, and Quillon waits for the status file, keeping its windows painted.
#include "ui/build_and_try.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "model/catalogs.h"
#include "ui/build_log.h"
#include "ui/message_box.h"

namespace {

constexpr int BuildFailed = 5230;
constexpr int CannotStartBuild = 5231;
constexpr int CannotStartDemo = 5232;
constexpr int BuildAndTryQuestion = 6230;
// Longer than any build of one library takes; a recipe that hangs is given up then.
constexpr DWORD BuildTimeLimitMs = 15 * 60 * 1000;

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return n > 0 && n < MAX_PATH ? std::string(full, n) : path;
}

std::string ProgramFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string p(path, n < MAX_PATH ? n : 0);
  return p.substr(0, p.find_last_of('\\'));
}

std::string FirstThere(std::initializer_list<std::string> candidates) {
  for (const std::string& c : candidates)
    if (Exists(c)) return FullPath(c);
  return {};
}

// Wine's kernel32 converts paths between its drives and the host's files.
using UnixNameOf = char*(CDECL*)(LPCWSTR);
using DosNameOf = WCHAR*(CDECL*)(LPCSTR);

template <typename F>
F WineFunction(const char* name) {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  return kernel ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(kernel, name)))
                : nullptr;
}

bool UnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// The host's name of a Windows path (Z:\tmp\x is /tmp/x); empty when Wine has none.
std::string UnixPath(const std::string& windows) {
  auto convert = WineFunction<UnixNameOf>("wine_get_unix_file_name");
  if (!convert) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, windows.c_str(), -1, nullptr, 0);
  std::wstring wide(size_t(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, windows.c_str(), -1, wide.data(), n);
  char* unix = convert(wide.c_str());
  if (!unix) return {};
  std::string result = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

// The Windows name of a host file (/usr/bin/gcc is Z:\usr\bin\gcc), when it is there.
std::string HostFile(const std::string& unixPath) {
  auto convert = WineFunction<DosNameOf>("wine_get_dos_file_name");
  if (!convert) return {};
  WCHAR* dos = convert(unixPath.c_str());
  if (!dos) return {};
  std::string result;
  if (GetFileAttributesW(dos) != INVALID_FILE_ATTRIBUTES) {
    int n = WideCharToMultiByte(CP_ACP, 0, dos, -1, nullptr, 0, nullptr, nullptr);
    result.resize(size_t(n > 0 ? n : 1));
    WideCharToMultiByte(CP_ACP, 0, dos, -1, result.data(), n, nullptr, nullptr);
    result.resize(result.find('\0'));
  }
  HeapFree(GetProcessHeap(), 0, dos);
  return result;
}

// A host program in the usual folders (Wine's PATH holds Windows folders only).
std::string HostProgram(const char* name) {
  for (const char* dir : {"/usr/local/bin/", "/usr/bin/", "/bin/"})
    if (std::string found = HostFile(dir + std::string(name)); !found.empty()) return found;
  return {};
}

std::string OnPath(const char* name) {
  char found[MAX_PATH];
  DWORD n = SearchPathA(nullptr, name, nullptr, MAX_PATH, found, nullptr);
  return n > 0 && n < MAX_PATH ? std::string(found, n) : std::string();
}

// A command-line argument as the C run time and Wine split them.
std::string Quoted(const std::string& arg) {
  std::string out = "\"";
  size_t backslashes = 0;
  for (char ch : arg) {
    if (ch == '\\') {
      ++backslashes;
      continue;
    }
    out.append(ch == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += ch;
  }
  out.append(2 * backslashes, '\\');
  return out + '"';
}

std::string ForwardSlashes(std::string path) {
  for (char& ch : path)
    if (ch == '\\') ch = '/';
  return path;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WithoutTrailingSeparator(std::string dir) {
  while (dir.size() > 3 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  return dir;
}

bool StartDemoProcess(const std::string& demo, const std::string& library) {
  std::string command = Quoted(demo) + " /try " + Quoted(library);
  std::string folder = library.substr(0, library.find_last_of('\\'));
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(demo.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &si, &pi))
    return false;
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
  return true;
}

// Keeps the windows painted while the recipe runs; input to them waits (they are disabled).
void PumpFor(DWORD ms) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

BuildPlaces& TheBuildPlaces() {
  static BuildPlaces places = [] {
    std::string dir = ProgramFolder();
    BuildPlaces p;
    p.recipe = FirstThere({dir + "\\recipe\\build-vbx.sh", dir + "\\..\\recipe\\build-vbx.sh"});
    p.demo = FirstThere({dir + "\\DEMO.EXE", dir + "\\..\\demo\\DEMO.EXE"});
    p.startDemo = StartDemoProcess;
    return p;
  }();
  return places;
}

bool CanBuildHere(CompilerKind compiler) {
  if (TheBuildPlaces().recipe.empty()) return false;
  bool pascalFamily = IsPascalFamily(compiler);
  if (UnderWine())
    return !HostProgram("bash").empty() && pascalFamily
               ? !HostProgram("ppcx64").empty() && !HostProgram("perl").empty()
               : !HostProgram("x86_64-w64-mingw32-gcc").empty() &&
                     !HostProgram("x86_64-w64-mingw32-windres").empty();
  if (OnPath("bash.exe").empty()) return false;
  return pascalFamily ? !OnPath("ppcx64.exe").empty() && !OnPath("perl.exe").empty()
                      : !OnPath("gcc.exe").empty() && !OnPath("windres.exe").empty();
}

namespace {

enum class BuildOutcome { Built, Failed, NotStarted };

BuildOutcome RunRecipe(HWND owner, const ProjectSettings& s, std::string* log) {
  const std::string& recipe = TheBuildPlaces().recipe;
  std::string project = WithoutTrailingSeparator(s.ProjectDirectory);
  std::string work = project + "\\build";
  CreateDirectoryA(work.c_str(), nullptr);
  std::string logFile = work + "\\build-vbx.log", statusFile = work + "\\build-vbx.status";
  DeleteFileA(statusFile.c_str());

  // Under Wine the recipe is a host program and takes host paths; on Windows bash takes
  // Windows paths written with forward slashes.
  bool wine = UnderWine();
  auto path = [&](const std::string& p) { return wine ? UnixPath(p) : ForwardSlashes(p); };
  // bash runs the recipe, which then needs no execute permission (a copy made by setup has
  // none).
  std::string application = wine ? HostProgram("bash") : OnPath("bash.exe");
  std::string command = "bash " + Quoted(path(recipe));
  if (wine) command += " --from-windows";
  for (const std::string& arg :
       {std::string("--log"), path(logFile), std::string("--status"), path(statusFile),
        CompilerName(s.Compiler), path(project), s.FileName})
    command += " " + Quoted(arg);

  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (application.empty() ||
      !CreateProcessA(application.c_str(), command.data(), nullptr, nullptr, FALSE,
                      CREATE_NO_WINDOW, nullptr, project.c_str(), &si, &pi)) {
    *log = application.empty() ? std::string("bash.exe") : application;
    return BuildOutcome::NotStarted;
  }
  if (pi.hThread) CloseHandle(pi.hThread);

  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
  DWORD start = GetTickCount();
  bool ended = false;
  while (!Exists(statusFile) && GetTickCount() - start < BuildTimeLimitMs) {
    // A Windows process handle says when bash ended without a status (killed, say).
    if (ended) break;
    if (pi.hProcess && WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) ended = true;
    PumpFor(50);
  }
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  SetCursor(cursor);

  *log = ReadWhole(logFile);
  std::string status = ReadWhole(statusFile);
  std::string library = project + "\\" + s.FileName + ".VBX";
  return status.rfind("0", 0) == 0 && Exists(library) ? BuildOutcome::Built : BuildOutcome::Failed;
}

}  // namespace

bool BuildControl(HWND owner, const ProjectSettings& s, std::string* log) {
  return RunRecipe(owner, s, log) == BuildOutcome::Built;
}

void OfferBuildAndTry(HWND owner, const ProjectSettings& s) {
  if (!CanBuildHere(s.Compiler)) return;
  if (ShowMessage(owner, BuildAndTryQuestion, MessageKind::Question) != MessageResult::Yes) return;
  std::string log;
  switch (RunRecipe(owner, s, &log)) {
    case BuildOutcome::NotStarted:
      ShowMessage(owner, CannotStartBuild, MessageKind::Hand, log);
      return;
    case BuildOutcome::Failed:
      RunBuildLog(owner, LoadMessageText(BuildFailed), log);
      return;
    case BuildOutcome::Built:
      break;
  }
  BuildPlaces& places = TheBuildPlaces();
  std::string library = WithoutTrailingSeparator(s.ProjectDirectory) + "\\" + s.FileName + ".VBX";
  if (places.demo.empty() || !places.startDemo(places.demo, library))
    ShowMessage(owner, CannotStartDemo, MessageKind::Hand,
                places.demo.empty() ? std::string("DEMO.EXE") : places.demo);
}
