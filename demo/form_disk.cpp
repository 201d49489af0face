// Reading and saving form files (form_disk.h).
#include "form_disk.h"

#include <windows.h>

#include "base/win32.h"

namespace demo {
namespace {

std::string SystemText(DWORD error) {
  char buf[256] = "";
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           error, 0, buf, sizeof buf, nullptr);
  std::string text(buf, n);
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
    text.pop_back();
  return text.empty() ? "error " + std::to_string(error) : text;
}

// A handle closed on every way out.
struct File {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~File() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

}  // namespace

bool ReadFormFile(const std::string& path, std::string* text, std::string* why) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    *why = "it is a folder, not a form file";
    return false;
  }
  File f;
  f.h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f.h == INVALID_HANDLE_VALUE) {
    *why = "the form file cannot be opened (" + SystemText(GetLastError()) + ")";
    return false;
  }
  if (GetFileType(f.h) != FILE_TYPE_DISK) {
    *why = "it is not a file on a disk (a device or a pipe), so not a form file";
    return false;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(f.h, &size)) {
    *why = "its size cannot be read (" + SystemText(GetLastError()) + ")";
    return false;
  }
  if (size.QuadPart > static_cast<LONGLONG>(kMaxFormFile)) {
    *why = "it is larger than a form file can be (" + std::to_string(kMaxFormFile >> 20) + " MB)";
    return false;
  }
  // No more than the size told, and no more than a form can be, whatever the file does.
  text->assign(static_cast<size_t>(size.QuadPart), '\0');
  size_t got = 0;
  while (got < text->size()) {
    DWORD n = 0;
    if (!ReadFile(f.h, text->data() + got, static_cast<DWORD>(text->size() - got), &n, nullptr)) {
      *why = "it cannot be read (" + SystemText(GetLastError()) + ")";
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  text->resize(got);
  return true;
}

bool WriteFormFile(const std::string& path, const std::string& text, std::string* why) {
  std::string temp = path + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
  bool written = false;
  {
    File f;
    f.h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
    if (f.h == INVALID_HANDLE_VALUE) {
      *why = SystemText(GetLastError());
      return false;
    }
    size_t put = 0;
    DWORD error = 0;
    while (put < text.size()) {
      DWORD n = 0;
      if (!WriteFile(f.h, text.data() + put, static_cast<DWORD>(text.size() - put), &n, nullptr) ||
          n == 0) {
        error = GetLastError();
        break;
      }
      put += n;
    }
    if (put == text.size() && !FlushFileBuffers(f.h)) error = GetLastError();
    written = put == text.size() && error == 0;
    if (!written) *why = SystemText(error ? error : ERROR_DISK_FULL);
  }
  if (written && !MoveFileExA(temp.c_str(), path.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    *why = SystemText(GetLastError());
    written = false;
  }
  if (!written) DeleteFileA(temp.c_str());
  return written;
}

}  // namespace demo
