#include "setup/copy.h"

#include "base/win32.h"

CopyResult CopyThroughBuffer(const std::string& source, const std::string& destination,
                             void* buffer, DWORD bufferSize) {
  win32::File in(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!in) return CopyResult::SourceMissing;
  win32::File out(CreateFileA(destination.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out) return CopyResult::DestinationFailed;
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
  }
  // A full disk may show only when the file is closed.
  if (!out.Close()) written = false;
  if (!written) {
    DeleteFileA(destination.c_str());
    return CopyResult::DestinationFailed;
  }
  return CopyResult::Copied;
}
