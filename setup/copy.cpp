#include "setup/copy.h"

namespace {

class File {
 public:
  explicit File(HANDLE handle) : handle_(handle) {}
  ~File() {
    if (ok()) CloseHandle(handle_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool Close() {
    bool closed = ok() && CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

}  // namespace

CopyResult CopyThroughBuffer(const std::string& source, const std::string& destination,
                             void* buffer, DWORD bufferSize) {
  File in(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!in.ok()) return CopyResult::SourceMissing;
  File out(CreateFileA(destination.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out.ok()) return CopyResult::DestinationFailed;
  bool written = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in.get(), buffer, bufferSize, &got, nullptr)) {
      written = false;
      break;
    }
    if (got == 0) break;
    DWORD put = 0;
    if (!WriteFile(out.get(), buffer, got, &put, nullptr) || put != got) {
      written = false;
      break;
    }
  }
  if (!out.Close()) written = false;
  if (!written) {
    DeleteFileA(destination.c_str());
    return CopyResult::DestinationFailed;
  }
  return CopyResult::Copied;
}
