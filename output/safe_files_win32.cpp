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
  // A name of this process's own, made afresh (CREATE_NEW): what stands under a name is
  // never opened. The process number in it lets a later save tell a killed save's file.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
    temporary_ = PathIn(folder_, TemporaryName(name_, GetCurrentProcessId(), counter++));
    file_ = File(CreateFileA(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_ && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
      break;
  }
  if (!file_) {
    problem = SystemProblem("cannot be created");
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

void ProjectFolder::Close() {
  if (lock_) {
    ReleaseMutex(lock_);
    CloseHandle(lock_);
    lock_ = nullptr;
  }
  folder_.clear();
}

namespace {

// The mutex of a folder: named by its full path in capitals (Windows tells no case apart in
// a path), with the backslashes a mutex name may not hold made slashes.
std::string FolderMutexName(const std::string& folder) {
  char full[MAX_PATH * 2];
  DWORD n = GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
  std::string path = n > 0 && n < sizeof full ? std::string(full, n) : folder;
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  for (char& ch : path) {
    if (ch == '\\') ch = '/';
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  }
  return "Quillon save " + path;
}

}  // namespace

bool ProjectFolder::Lock(int waitMilliseconds, std::string& problem) {
  if (!IsOpen()) {
    problem = "is not open";
    return false;
  }
  if (lock_) return true;
  HANDLE mutex = CreateMutexA(nullptr, FALSE, FolderMutexName(folder_).c_str());
  if (!mutex) {
    problem = SystemProblem("cannot be locked");
    return false;
  }
  // An abandoned mutex (its save's process was killed) is this one's now.
  DWORD waited = WaitForSingleObject(mutex, DWORD(waitMilliseconds));
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    problem = "is being written by another save";
    return false;
  }
  lock_ = mutex;
  return true;
}

int ProjectFolder::RemoveStaleTemporaryFiles() {
  if (!IsOpen()) return 0;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(disk::PathIn(folder_, ".*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int removed = 0;
  const unsigned long self = GetCurrentProcessId();
  do {
    unsigned long process = 0;
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
      continue;
    if (!disk::TemporaryFileProcess(found.cFileName, process) || process == self) continue;
    // A process that runs (or a number another running process now has) keeps its file.
    HANDLE running = OpenProcess(SYNCHRONIZE, FALSE, DWORD(process));
    bool gone = !running && GetLastError() == ERROR_INVALID_PARAMETER;
    if (running) {
      gone = WaitForSingleObject(running, 0) == WAIT_OBJECT_0;
      CloseHandle(running);
    }
    if (gone && DeleteFileA(disk::PathIn(folder_, found.cFileName).c_str())) ++removed;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return removed;
}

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
