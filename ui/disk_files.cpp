#include "ui/disk_files.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

namespace {

constexpr DWORD kCopyPiece = 64 * 1024;

// A file handle closed when it goes.
class FileHandle {
 public:
  explicit FileHandle(HANDLE h = INVALID_HANDLE_VALUE) : handle_(h) {}
  FileHandle(FileHandle&& other) noexcept
      : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Close(); }
  HANDLE Get() const { return handle_; }
  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
  // A full disk may show only when the file is closed: the result counts.
  bool Close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
  }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, const char* data, size_t size) {
  while (size > 0) {
    DWORD piece = size > kCopyPiece ? kCopyPiece : DWORD(size), written = 0;
    if (!::WriteFile(file, data, piece, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

// Opens a support file for reading; only a file on a disk (not a folder, a device or a pipe,
// which have no end to copy).
FileHandle OpenDiskFile(const std::string& path) {
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (file && GetFileType(file.Get()) != FILE_TYPE_DISK) return FileHandle();
  return file;
}

// Writes a destination through a temporary file in the same folder: `fill` writes the
// content; the old file is replaced only when fill, the flush and the close succeeded, and
// the temporary file is deleted after any failure.
template <typename Fill>
bool ReplaceThrough(const std::string& folder, const std::string& path, Fill fill) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes &
       (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
    return false;
  char temporary[MAX_PATH];
  if (!GetTempFileNameA(folder.c_str(), "qln", 0, temporary)) return false;
  FileHandle file(CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  bool ok = bool(file) && fill(file.Get()) && FlushFileBuffers(file.Get());
  ok = file.Close() && ok;
  ok = ok &&
       MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileA(temporary);
  return ok;
}

}  // namespace

DiskFiles::DiskFiles(std::string projectDirectory, std::string supportDirectory)
    : project_(std::move(projectDirectory)), support_(std::move(supportDirectory)) {}

bool DiskFiles::MakeProjectDirectory() {
  std::error_code ec;
  std::filesystem::path dir(project_);
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec);
}

bool DiskFiles::WriteFile(std::string_view name, std::string_view bytes) {
  return ReplaceThrough(project_, ProjectPath(name),
                        [&](HANDLE file) { return WriteAll(file, bytes.data(), bytes.size()); });
}

bool DiskFiles::ReadFile(std::string_view name, std::string& bytes) {
  return ReadFileStart(name, std::string::npos, bytes);
}

bool DiskFiles::ReadFileStart(std::string_view name, size_t limit, std::string& bytes) {
  FileHandle file = OpenDiskFile(SupportPath(name));
  if (!file) return false;
  bytes.clear();
  char piece[kCopyPiece];
  DWORD got = 0;
  try {
    while (bytes.size() < limit) {
      DWORD want = DWORD(std::min<size_t>(sizeof piece, limit - bytes.size()));
      if (!::ReadFile(file.Get(), piece, want, &got, nullptr)) return false;
      if (got == 0) return true;
      bytes.append(piece, got);
    }
  } catch (const std::bad_alloc&) {
    bytes.clear();  // more than memory holds is not a support file
    return false;
  }
  return true;
}

bool DiskFiles::Copy(std::string_view source, std::string_view destination) {
  FileHandle in = OpenDiskFile(SupportPath(source));
  if (!in) return false;
  return ReplaceThrough(project_, ProjectPath(destination), [&](HANDLE file) {
    char piece[kCopyPiece];
    DWORD got = 0;
    while (::ReadFile(in.Get(), piece, sizeof piece, &got, nullptr)) {
      if (got == 0) return true;
      if (!WriteAll(file, piece, got)) return false;
    }
    return false;
  });
}
