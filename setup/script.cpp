#include "setup/script.h"

#include <vector>

#include "base/strings.h"
#include "setup/messages.h"

namespace {
constexpr size_t MaxFileName = 12;
}  // namespace

std::string ReadScriptValue(const std::string& script, const char* section,
                            const std::string& key) {
  // The value is read again with a larger buffer until it fits: no value is ever cut.
  for (DWORD size = 256;; size *= 4) {
    std::vector<char> buffer(size);
    DWORD got =
        GetPrivateProfileStringA(section, key.c_str(), "", buffer.data(), size, script.c_str());
    if (got < size - 1) return std::string(buffer.data(), got);
  }
}

int CountFileEntries(const std::string& script) {
  int count = 0;
  while (!ReadScriptValue(script, "Files", std::to_string(count + 1)).empty()) ++count;
  return count;
}

bool SplitFileEntry(const std::string& value, FileEntry& entry) {
  size_t first = value.find(',');
  if (first == std::string::npos) return false;
  size_t second = value.find(',', first + 1);
  if (second == std::string::npos) return false;
  entry.source = base::Trim(value.substr(0, first), base::kSpacesAndTabs);
  entry.destination = base::Trim(value.substr(first + 1, second - first - 1), base::kSpacesAndTabs);
  entry.directoryKey = base::Trim(value.substr(second + 1), base::kSpacesAndTabs);
  return !entry.source.empty() && !entry.destination.empty() && !entry.directoryKey.empty() &&
         entry.source.size() <= MaxFileName && entry.destination.size() <= MaxFileName;
}

std::string WithoutTrailingBackslash(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

std::string DestinationDirectory(const std::string& script, const std::string& installDirectory,
                                 const std::string& directoryKey) {
  if (directoryKey == "0") {
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    return WithoutTrailingBackslash(system);
  }
  std::string value = ReadScriptValue(script, "Dirs", directoryKey);
  if (value.empty()) return {};
  // A value without its leading backslash still names a directory below the installation
  // directory, the one MakeScriptDirectories made for it.
  if (value[0] != '\\') value = "\\" + value;
  return WithoutTrailingBackslash(WithoutTrailingBackslash(installDirectory) + value);
}

bool MakeDirectoryPath(const std::string& path) {
  std::string full = WithoutTrailingBackslash(path);
  if (full.empty()) return false;
  // Every prefix that ends before a backslash, outermost first; a drive ("C:") is skipped.
  for (size_t i = 0; i <= full.size(); ++i) {
    if (i < full.size() && full[i] != '\\') continue;
    std::string level = full.substr(0, i);
    if (level.empty() || (level.size() == 2 && level[1] == ':')) continue;
    if (level.size() >= 2 && level.substr(0, 2) == "\\\\" &&
        level.find('\\', 2) == std::string::npos)
      continue;  // \\server
    CreateDirectoryA(level.c_str(), nullptr);
  }
  DWORD attributes = GetFileAttributesA(full.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void MakeScriptDirectories(const std::string& script, const std::string& installDirectory) {
  std::string base = WithoutTrailingBackslash(installDirectory);
  for (int key = 1;; ++key) {
    std::string value = ReadScriptValue(script, "Dirs", std::to_string(key));
    if (value.empty()) break;
    // "\" is the installation directory itself: nothing to make.
    if (WithoutTrailingBackslash(value).empty()) continue;
    // One level at a time: for "\A\B", first base\A, then base\A\B.
    std::string path = base;
    size_t i = value[0] == '\\' ? 1 : 0;
    while (i <= value.size()) {
      size_t next = value.find('\\', i);
      if (next == std::string::npos) next = value.size();
      if (next > i) {
        path += "\\" + value.substr(i, next - i);
        CreateDirectoryA(path.c_str(), nullptr);
      }
      i = next + 1;
    }
  }
}

std::string GroupScriptText(HINSTANCE instance, UINT first, UINT last,
                            const std::string& installDirectory) {
  std::string joined;
  for (UINT id = first; id <= last; ++id) joined += LoadSetupText(instance, id);
  std::string expanded;
  for (char c : joined) {
    if (c == '$')
      expanded += installDirectory;
    else
      expanded += c;
  }
  return expanded;
}

std::string FontEntryValue() {
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  std::string value = WithoutTrailingBackslash(system) + "\\QUILLON.FON";
  CharUpperBuffA(value.data(), DWORD(value.size()));
  return value;
}
