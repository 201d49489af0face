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

namespace {

std::vector<std::string> SplitAtCommas(const std::string& value) {
  std::vector<std::string> fields;
  for (size_t at = 0;;) {
    size_t comma = value.find(',', at);
    fields.push_back(
        base::Trim(value.substr(at, comma == std::string::npos ? std::string::npos : comma - at),
                   base::kSpacesAndTabs));
    if (comma == std::string::npos) return fields;
    at = comma + 1;
  }
}

// A whole number in `base` digits, and nothing else.
bool ParseNumber(const std::string& text, int base, unsigned long long& number) {
  if (text.empty() || text.size() > 16) return false;
  number = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : 99;
    if (digit >= base) return false;
    number = number * unsigned(base) + unsigned(digit);
  }
  return true;
}

}  // namespace

bool SplitFileEntry(const std::string& value, FileEntry& entry) {
  std::vector<std::string> fields = SplitAtCommas(value);
  if (fields.size() != 3 && fields.size() != 5) return false;
  entry.source = fields[0];
  entry.destination = fields[1];
  entry.directoryKey = fields[2];
  entry.checked = fields.size() == 5;
  if (entry.checked) {
    unsigned long long crc = 0;
    if (!ParseNumber(fields[3], 10, entry.size) || !ParseNumber(fields[4], 16, crc) ||
        crc > 0xFFFFFFFFull)
      return false;
    entry.crc = static_cast<unsigned long>(crc);
  }
  return !entry.source.empty() && !entry.destination.empty() && !entry.directoryKey.empty() &&
         entry.source.size() <= MaxFileName && entry.destination.size() <= MaxFileName;
}

std::vector<FileEntry> ReadFileEntries(const std::string& script) {
  std::vector<FileEntry> entries;
  for (int n = 1;; ++n) {
    std::string value = ReadScriptValue(script, "Files", std::to_string(n));
    if (value.empty()) return entries;
    FileEntry entry;
    if (SplitFileEntry(value, entry)) entries.push_back(entry);
  }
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

bool MakeDirectoryPath(const std::string& path, std::vector<std::string>* made) {
  std::string full = WithoutTrailingBackslash(path);
  if (full.empty()) return false;
  // Every prefix that ends before a backslash, outermost first; a drive ("C:") is skipped.
  DWORD failure = 0;  // why the last level that could not be made was not
  for (size_t i = 0; i <= full.size(); ++i) {
    if (i < full.size() && full[i] != '\\') continue;
    std::string level = full.substr(0, i);
    if (level.empty() || (level.size() == 2 && level[1] == ':')) continue;
    if (level.size() >= 2 && level.substr(0, 2) == "\\\\" &&
        level.find('\\', 2) == std::string::npos)
      continue;  // \\server
    if (CreateDirectoryA(level.c_str(), nullptr)) {
      if (made) made->push_back(level);
    } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
      failure = GetLastError();
    }
  }
  DWORD attributes = GetFileAttributesA(full.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  // A file of that name is in the way, or a level could not be made: the caller says why.
  SetLastError(attributes != INVALID_FILE_ATTRIBUTES ? ERROR_ALREADY_EXISTS
               : failure                             ? failure
                                                     : ERROR_PATH_NOT_FOUND);
  return false;
}

void MakeScriptDirectories(const std::string& script, const std::string& installDirectory,
                           std::vector<std::string>* made) {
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
        if (CreateDirectoryA(path.c_str(), nullptr) && made) made->push_back(path);
      }
      i = next + 1;
    }
  }
}

std::string GroupScriptText(HINSTANCE instance, UINT first, UINT last,
                            const std::string& installDirectory) {
  std::vector<UINT> ids;
  for (UINT id = first; id <= last; ++id) ids.push_back(id);
  return GroupScriptText(instance, ids, installDirectory);
}

std::string GroupScriptText(HINSTANCE instance, const std::vector<UINT>& ids,
                            const std::string& installDirectory) {
  std::string joined;
  for (UINT id : ids) joined += LoadSetupText(instance, id);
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
