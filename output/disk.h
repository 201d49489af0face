// The disk layer's two halves meet here (internal to output/). Each platform supplies the
// few steps it takes its own way: safe_files_posix.cpp (native tree) and safe_files_win32.cpp
// (cross tree). safe_files.cpp writes what both do the same way once, over these steps:
// writing whole, replacing a file through a temporary one, reading and copying in pieces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#ifdef _WIN32
#include "base/win32.h"
#endif

namespace disk {

#ifdef _WIN32
// A file handle, closed when it goes.
using File = win32::File;
// Windows names a folder's files by path: a folder is its path.
using Folder = std::string;
#else
// A descriptor, closed when it goes.
class File {
 public:
  explicit File(int fd = -1) : fd_(fd) {}
  ~File() { Close(); }
  File(File&& other) noexcept : fd_(other.Release()) {}
  File& operator=(File&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = other.Release();
    }
    return *this;
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }
  explicit operator bool() const { return fd_ >= 0; }
  // False when closing fails: closing is where a full disk may show (network disks, quotas).
  bool Close();

 private:
  int fd_;
};
// POSIX writes into a folder held open, by name: a folder is its descriptor.
using Folder = int;
#endif

// The path of the file `name` in the folder `folder` names.
std::string PathIn(std::string_view folder, std::string_view name);

// Opens a file for reading: only a plain file once links are followed, not a folder, a device
// or a pipe, which have no end to read to (and a FIFO is not waited on).
File OpenPlainFile(const std::string& path, std::string& problem);
// Opens the file `name` of a folder for reading, as OpenPlainFile opens a path, without
// following a link in the folder. `missing` tells a name that holds nothing from one that
// holds what cannot be read (a link, a folder, a device, a file without permission).
File OpenPlainFileIn(const Folder& folder, const std::string& name, bool& missing,
                     std::string& problem);
// Reads the next piece of at most `size` bytes; `got` is 0 at the end. False on an error.
bool ReadSome(File& file, char* buffer, size_t size, size_t& got, std::string& problem);
// Writes some of `size` bytes, at least one; `written` says how many. False on an error, and
// when nothing could be written.
bool WriteSome(File& file, const char* data, size_t size, size_t& written, std::string& problem);
// Flushes a written file to the disk.
bool Flush(File& file, std::string& problem);
// Closes a written file; false when the close fails.
bool Close(File& file, std::string& problem);

// One file of a folder being replaced through a temporary file beside it. Begin looks at
// what the name holds now (anything but a plain file is refused) and makes the temporary
// file; the caller writes it, flushes and closes it; MoveOver then replaces the name with it,
// or Remove deletes it after a failure.
class Replacement {
 public:
  Replacement(const Folder& folder, const std::string& name) : folder_(folder), name_(name) {}
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // False, leaving nothing behind, when the name is not a plain file's or no temporary file
  // can be made.
  bool Begin(std::string& problem);
  File& Temporary() { return file_; }
  bool MoveOver(std::string& problem);
  void Remove();

 private:
  const Folder& folder_;
  const std::string& name_;
  std::string temporary_;  // the temporary file's name (POSIX) or path (Windows)
  File file_;
};

// The temporary file that replaces `name`, the `serial`th of process `process`:
// ".NAME.PROCESS-SERIAL.tmp", hidden on POSIX and named for what it replaces.
std::string TemporaryName(std::string_view name, unsigned long process, unsigned serial);
// The process of a file name of that form; false for any other name.
bool TemporaryFileProcess(std::string_view fileName, unsigned long& process);

// Written once in safe_files.cpp: the file `name` of a folder replaced by `bytes`, or by a
// copy of the plain file `source`.
bool WriteInto(const Folder& folder, const std::string& name, std::string_view bytes,
               std::string& problem);
bool CopyInto(const std::string& source, const Folder& folder, const std::string& name,
              std::string& problem);

}  // namespace disk
