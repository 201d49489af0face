/*
 * Removes an installation by the INSTALL.LOG in its directory, and writes and deletes the registry
 * entry that offers this removal. A running program cannot delete its own file, so
 * StartUninstallCopy starts a copy from the temporary directory with a command line that
 * ParseUninstallOption understands. RunUninstall then works through the log, from the files to the
 * directories that held them, and gathers what stayed for one closing message. The string
 * WriteUninstallEntry returns is the one RemoveUninstallEntry needs to find the entry again.
 */
#include "setup/uninstall.h"

#include <ddeml.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/strings.h"
#include "setup/copy.h"
#include "setup/install_log.h"
#include "setup/messages.h"
#include "setup/script.h"
#include "setup/setup.h"
#include "setup/setup_ids.h"

namespace {

constexpr const char* UninstallRoot = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// Marks a recorded key as the user's; it is cut off again before the registry path is built.
constexpr const char* UserPrefix = "HKCU\\";

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ReadWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  // Only a failed open gives false; an empty file gives true and an empty text.
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

HDDEDATA CALLBACK NoCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

// One command to the Program Manager; false when it cannot be reached or refuses.
bool ProgramManagerCommand(const std::string& command) {
  DWORD dde = 0;
  if (DdeInitializeA(&dde, NoCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return false;
  HSZ name = DdeCreateStringHandleA(dde, "Progman", CP_WINANSI);
  HCONV conversation = DdeConnect(dde, name, name, nullptr);
  bool done = false;
  if (conversation) {
    // The transaction takes a writable buffer, hence the copy. The length counts the terminating
    // null, and the call waits up to 10000 milliseconds for an answer.
    std::string text = command;
    done = DdeClientTransaction(reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() + 1),
                                conversation, nullptr, 0, XTYP_EXECUTE, 10000, nullptr) != nullptr;
    DdeDisconnect(conversation);
  }
  DdeFreeStringHandle(dde, name);
  DdeUninitialize(dde);
  return done;
}

int Ask(UINT id, const std::vector<std::string>& arguments) {
  return SetupMessageText(nullptr, FormatSetupText(id, arguments),
                          MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND);
}

// Removes one installed file: gone already, or removed; false when it stays.
bool RemoveFile(const InstallLog::File& file, std::vector<char>& buffer) {
  if (!Exists(file.path)) return true;
  CopiedFile now;
  // Size and CRC-32 must both match the log. When the check itself fails the file counts as
  // changed, so the user is asked before it goes.
  bool same = FileCrc(file.path, buffer.data(), DWORD(buffer.size()), now) &&
              now.size == file.size && now.crc == file.crc;
  if (!same && Ask(IDS_UNINSTALL_CHANGED, {file.path}) != IDYES) return false;
  // DeleteFile refuses a file that is marked read-only.
  SetFileAttributesA(file.path.c_str(), FILE_ATTRIBUTE_NORMAL);
  // A program that is just ending (the SETUP.EXE that started this copy) lets go soon.
  for (DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(100))
    if (DeleteFileA(file.path.c_str())) return true;
  // The uninstaller itself, which runs: gone once Windows starts again.
  return MoveFileExA(file.path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

// The entry goes, and its section with it when nothing else is left in it.
void RemoveProfileEntry(const InstallLog::Profile& p) {
  WriteProfileStringA(p.section.c_str(), p.key.c_str(), nullptr);
  // Four bytes are enough, since only zero or not zero matters: a section with keys left returns
  // at least a truncated piece of them.
  char rest[4] = {};
  if (GetProfileSectionA(p.section.c_str(), rest, sizeof rest) == 0)
    WriteProfileStringA(p.section.c_str(), nullptr, nullptr);
}

// A file that holds nothing but blanks and line ends (or is gone).
bool IsBlank(const std::string& path) {
  std::string text;
  // A file that cannot be opened gives false, so RunUninstall leaves it alone.
  if (!ReadWhole(path, text)) return false;
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// False means that no copy was started, either because this program runs from outside the
// installation directory or because a step failed.
bool StartUninstallCopy(const std::string& installDirectory) {
  std::string program = ProgramPath();
  std::string directory = WithoutTrailingBackslash(installDirectory) + "\\";
  if (program.size() <= directory.size() ||
      CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, program.data(), int(directory.size()),
                     directory.data(), int(directory.size())) != CSTR_EQUAL)
    return false;
  char temp[MAX_PATH] = {};
  if (!GetTempPathA(MAX_PATH, temp)) return false;
  std::string copy = std::string(temp) + "QUNSETUP.EXE";
  if (!CopyFileA(program.c_str(), copy.c_str(), FALSE)) return false;
  std::string command = "\"" + copy + "\" " + UninstallCopyOption + " \"" +
                        WithoutTrailingBackslash(installDirectory) + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  // The copy starts in the temporary directory, because a directory that is some process's current
  // one cannot be removed.
  if (!CreateProcessA(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, temp, &si,
                      &pi)) {
    DeleteFileA(copy.c_str());
    return false;
  }
  // The copy is not waited for: this program has to end before its own file can be deleted.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

void ForgetUninstallCopy() {
  // The copy is still running here, so its file can only be left for Windows to delete at the next
  // start.
  MoveFileExA(ProgramPath().c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

bool ParseUninstallOption(const std::string& commandLine, std::string& directory, bool* copy) {
  std::string line = base::Trim(commandLine, base::kSpacesAndTabs);
  size_t n = std::string(UninstallCopyOption).size();
  bool isCopy = line.size() >= n && line.compare(0, n, UninstallCopyOption) == 0 &&
                (line.size() == n || line[n] == ' ');
  // Set even when the result is false, whereas directory is written only on the way to true.
  if (copy) *copy = isCopy;
  // Rewritten as /U, the copy's option shares the parsing below. There /U "C:\QUILLON" gives
  // C:\QUILLON, /U alone gives an empty directory and still true, and /UX is refused because a
  // blank must follow the letter.
  if (isCopy) line = "/U" + line.substr(n);
  if (line.size() < 2 || (line[0] != '/' && line[0] != '-') || (line[1] != 'U' && line[1] != 'u') ||
      (line.size() > 2 && line[2] != ' ' && line[2] != '\t'))
    return false;
  directory = base::Trim(line.substr(2), base::kSpacesAndTabs);
  if (directory.size() >= 2 && directory.front() == '"' && directory.back() == '"')
    directory = directory.substr(1, directory.size() - 2);
  return true;
}

std::string WriteUninstallEntry(const std::string& installDirectory,
                                const std::string& uninstaller) {
  const std::string name = "Quillon 2.11";
  std::string subkey = std::string(UninstallRoot) + name;
  HKEY key = nullptr;
  std::string recorded = name;
  // The machine's list when setup may write it, the user's otherwise.
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
      return {};
    // The prefix tells the removal which list to look in: the result is Quillon 2.11 for the
    // machine's, HKCU\Quillon 2.11 for the user's, and empty when neither key could be made.
    recorded = UserPrefix + name;
  }
  auto set = [&](const char* value, const std::string& text) {
    RegSetValueExA(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   DWORD(text.size() + 1));
  };
  set("DisplayName", name);
  set("UninstallString", "\"" + uninstaller + "\" /U");
  set("InstallLocation", installDirectory);
  set("DisplayIcon", uninstaller);
  DWORD one = 1;
  RegSetValueExA(key, "NoModify", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
  RegSetValueExA(key, "NoRepair", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
  RegCloseKey(key);
  return recorded;
}

void RemoveUninstallEntry(const std::string& key) {
  bool user = key.rfind(UserPrefix, 0) == 0;
  std::string name = user ? key.substr(std::string(UserPrefix).size()) : key;
  // An empty name would mean the Uninstall key itself and a backslash some other level, so only a
  // name directly below it is taken.
  if (name.empty() || name.find('\\') != std::string::npos) return;
  RegDeleteKeyA(user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE,
                (std::string(UninstallRoot) + name).c_str());
}

// Returns 0 when nothing is left to report, and 1 when the log cannot be read, the user declines
// or something stayed.
int RunUninstall(HINSTANCE, const std::string& installDirectory) {
  std::string directory = WithoutTrailingBackslash(installDirectory);
  std::string logPath = directory + "\\" + InstallLogName;
  std::string text;
  if (!ReadWhole(logPath, text)) {
    SetupMessageText(nullptr, FormatSetupText(IDS_NO_LOG, {logPath}), MB_OK | MB_ICONHAND);
    return 1;
  }
  if (Ask(IDS_UNINSTALL_ASK, {directory}) != IDYES) return 1;
  InstallLog log = InstallLog::FromText(text);
  // Out of the directories about to go.
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  SetCurrentDirectoryA(system);

  std::vector<std::string> left;
  std::vector<char> buffer(CopyBufferSize);
  for (auto f = log.files.rbegin(); f != log.files.rend(); ++f)
    if (!RemoveFile(*f, buffer)) left.push_back(f->path);
  for (const InstallLog::Profile& p : log.profile) RemoveProfileEntry(p);
  // This comes after the profile entries, because a WIN.INI made for the font entry can be blank
  // only once that entry is gone.
  for (const std::string& c : log.created)
    if (IsBlank(c)) DeleteFileA(c.c_str());
  if (!log.group.empty() && !ProgramManagerCommand("[DeleteGroup(" + log.group + ")]"))
    left.push_back("the program group " + log.group);
  if (!log.uninstallKey.empty()) RemoveUninstallEntry(log.uninstallKey);
  // The log lies in the installation directory, and RemoveDirectory takes only empty ones, so it
  // goes before the loop below.
  DeleteFileA(logPath.c_str());
  // Last recorded first, so that a directory listed after its parent goes before it. One that is
  // already missing is not reported.
  for (auto d = log.directories.rbegin(); d != log.directories.rend(); ++d)
    if (!RemoveDirectoryA(d->c_str()) && Exists(*d)) left.push_back(*d);

  if (left.empty()) {
    SetupMessage(nullptr, IDS_UNINSTALL_DONE, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    return 0;
  }
  std::string list;
  for (const std::string& l : left) list += l + "\n";
  SetupMessageText(nullptr, FormatSetupText(IDS_UNINSTALL_LEFT, {list}),
                   MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
  return 1;
}
