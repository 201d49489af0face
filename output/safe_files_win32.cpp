// The Windows disk (safe_files.h, disk.h), Quillon's Save's: a file is replaced by moving a
// complete temporary file of the same folder over it (MoveFileEx), and a name taken by a
// folder, a link (a reparse point) or a device is reported and left alone.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "output/disk.h"
#include "output/safe_files.h"

namespace {

// Reads and writes go in pieces of this size at most.
constexpr size_t kPiece = 64 * 1024;

std::string SystemProblem(const char* doing) {
  return std::string(doing) + " (error " + std::to_string(GetLastError()) + ")";
}

}  // namespace

namespace disk {

std::string PathIn(std::string_view folder, std::string_view name) {
  return JoinPath(folder, name);
}

File OpenPlainFile(const std::string& path, std::string& problem) {
  File file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) {
    problem = SystemProblem("cannot be opened");
    return file;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    problem = "is not a file (a folder, a device or a pipe) and cannot be read whole";
    return File();
  }
  return file;
}

File OpenPlainFileIn(const Folder& folder, const std::string& name, bool& missing,
                     std::string& problem) {
  std::string path = PathIn(folder, name);
  DWORD attributes = GetFileAttributesA(path.c_str());
  missing = attributes == INVALID_FILE_ATTRIBUTES &&
            (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND);
  if (missing) {
    problem = "cannot be opened";
    return File();
  }
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes &
       (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))) {
    problem = "is taken by a folder, a link or a device, not a file";
    return File();
  }
  return OpenPlainFile(path, problem);
}

bool ReadSome(File& file, char* buffer, size_t size, size_t& got, std::string& problem) {
  DWORD read = 0;
  if (!::ReadFile(file, buffer, DWORD(std::min(size, kPiece)), &read, nullptr)) {
    problem = SystemProblem("cannot be read whole");
    return false;
  }
  got = read;
  return true;
}

bool WriteSome(File& file, const char* data, size_t size, size_t& written, std::string& problem) {
  DWORD put = 0;
  if (!::WriteFile(file, data, DWORD(std::min(size, kPiece)), &put, nullptr) || put == 0) {
    problem = SystemProblem("cannot be written");
    return false;
  }
  written = put;
  return true;
}

bool Flush(File& file, std::string& problem) {
  if (FlushFileBuffers(file)) return true;
  problem = SystemProblem("cannot be written to the disk");
  return false;
}

bool Close(File& file, std::string& problem) {
  if (file.Close()) return true;
  problem = SystemProblem("cannot be written");
  return false;
}

Replacement::~Replacement() = default;

bool Replacement::Begin(std::string& problem) {
  DWORD attributes = GetFileAttributesA(PathIn(folder_, name_).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes &
       (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))) {
    problem = "is taken by a folder, a link or a device, not a file: left as it is";
    return false;
  }
  // GetTempFileName makes the file, empty, under a name of its own in the folder.
  char temporary[MAX_PATH];
  if (!GetTempFileNameA(folder_.c_str(), "qln", 0, temporary)) {
    problem = SystemProblem("cannot be created");
    return false;
  }
  temporary_ = temporary;
  file_ = File(CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file_) {
    problem = SystemProblem("cannot be created");
    Remove();
    return false;
  }
  return true;
}

bool Replacement::MoveOver(std::string& problem) {
  if (MoveFileExA(temporary_.c_str(), PathIn(folder_, name_).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  problem = SystemProblem("cannot replace the old file");
  return false;
}

void Replacement::Remove() { DeleteFileA(temporary_.c_str()); }

}  // namespace disk

ProjectFolder::~ProjectFolder() { Close(); }

bool ProjectFolder::IsOpen() const { return !folder_.empty(); }

void ProjectFolder::Close() { folder_.clear(); }

bool ProjectFolder::Open(const std::string& path, std::string& problem) {
  Close();
  std::error_code ec;
  std::filesystem::path dir(path);
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    problem = "cannot be made";
    return false;
  }
  folder_ = path;
  return true;
}
