#include "setup/copy.h"

#include "base/win32.h"
#include "setup/crc32.h"

namespace {

bool IsInUse(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

}  // namespace

CopyResult CopyThroughBuffer(const std::string& source, const std::string& destination,
                             void* buffer, DWORD bufferSize, CopiedFile* copied) {
  CopiedFile ignored;
  CopiedFile& file = copied ? *copied : ignored;
  file = {};
  win32::File in(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!in) {
    file.error = GetLastError();
    return CopyResult::SourceMissing;
  }
  win32::File out(CreateFileA(destination.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out) {
    file.error = GetLastError();
    return IsInUse(file.error) ? CopyResult::InUse : CopyResult::DestinationFailed;
  }
  bool written = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in, buffer, bufferSize, &got, nullptr)) {
      written = false;
      break;
    }
    if (got == 0) break;
    DWORD put = 0;
    if (!WriteFile(out, buffer, got, &put, nullptr) || put != got) {
      written = false;
      break;
    }
    file.crc = Crc32(file.crc, buffer, got);
    file.size += got;
  }
  if (!written) file.error = GetLastError();
  // A full disk may show only when the file is closed.
  if (!out.Close()) {
    if (written) file.error = GetLastError();
    written = false;
  }
  if (!written) {
    DeleteFileA(destination.c_str());
    return CopyResult::DestinationFailed;
  }
  return CopyResult::Copied;
}

bool FileCrc(const std::string& path, void* buffer, DWORD bufferSize, CopiedFile& file) {
  file = {};
  win32::File in(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!in) return false;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in, buffer, bufferSize, &got, nullptr)) return false;
    if (got == 0) return true;
    file.crc = Crc32(file.crc, buffer, got);
    file.size += got;
  }
}
