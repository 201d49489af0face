// What the POSIX and the Windows disks do the same way (safe_files.h), over the steps each
// takes its own way (disk.h).
#include "output/safe_files.h"

#include <algorithm>
#include <new>
#include <utility>

#include "output/disk.h"

namespace {

constexpr size_t kCopyPiece = 64 * 1024;

bool WriteAll(disk::File& file, const char* data, size_t size, std::string& problem) {
  while (size > 0) {
    size_t written = 0;
    if (!disk::WriteSome(file, data, size, written, problem)) return false;
    data += written;
    size -= written;
  }
  return true;
}

// Writes the file `name` of a folder through a temporary file beside it. `fill` writes the
// content into the temporary file; the old file is replaced only when fill, the flush to the
// disk and the close all succeeded, and the temporary file never outlives a failure.
template <typename Fill>
bool ReplaceThrough(const disk::Folder& folder, const std::string& name, std::string& problem,
                    Fill fill) {
  disk::Replacement replacement(folder, name);
  if (!replacement.Begin(problem)) return false;
  disk::File& file = replacement.Temporary();
  bool ok = false;
  try {
    ok = fill(file, problem) && disk::Flush(file, problem);
  } catch (...) {
    // Out of memory on the way: the temporary file goes with the save it belonged to (closed
    // first, as Windows removes no open file; the reason of a failed close is not wanted).
    file.Close();
    replacement.Remove();
    throw;
  }
  // The file is closed whatever came before; a failure of the close counts only when it is
  // the first one.
  std::string closing;
  if (!disk::Close(file, closing) && ok) {
    problem = closing;
    ok = false;
  }
  ok = ok && replacement.MoveOver(problem);
  if (!ok) replacement.Remove();
  return ok;
}

}  // namespace

namespace disk {

std::string TemporaryName(std::string_view name, unsigned long process, unsigned serial) {
  return "." + std::string(name) + "." + std::to_string(process) + "-" + std::to_string(serial) +
         ".tmp";
}

bool TemporaryFileProcess(std::string_view fileName, unsigned long& process) {
  constexpr std::string_view kEnd = ".tmp";
  if (fileName.size() < 2 + kEnd.size() || fileName[0] != '.' ||
      fileName.substr(fileName.size() - kEnd.size()) != kEnd)
    return false;
  std::string_view rest = fileName.substr(1, fileName.size() - 1 - kEnd.size());  // NAME.P-S
  size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  std::string_view numbers = rest.substr(dot + 1);
  size_t dash = numbers.find('-');
  auto digits = [](std::string_view d) {
    return !d.empty() && d.size() <= 10 &&
           std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string_view::npos || !digits(numbers.substr(0, dash)) ||
      !digits(numbers.substr(dash + 1)))
    return false;
  process = std::stoul(std::string(numbers.substr(0, dash)));
  return true;
}

bool WriteInto(const Folder& folder, const std::string& name, std::string_view bytes,
               std::string& problem) {
  return ReplaceThrough(folder, name, problem, [&](File& file, std::string& why) {
    return WriteAll(file, bytes.data(), bytes.size(), why);
  });
}

bool CopyInto(const std::string& source, const Folder& folder, const std::string& name,
              std::string& problem) {
  std::string readProblem;
  File in = OpenPlainFile(source, readProblem);
  if (!in) {
    problem = source + " " + readProblem;
    return false;
  }
  return ReplaceThrough(folder, name, problem, [&](File& file, std::string& why) {
    char piece[kCopyPiece];
    while (true) {
      size_t got = 0;
      if (!ReadSome(in, piece, sizeof piece, got, readProblem)) {
        why = source + " " + readProblem;
        return false;
      }
      if (got == 0) return true;
      if (!WriteAll(file, piece, got, why)) return false;
    }
  });
}

}  // namespace disk

namespace {

// Reads an open file whole, or its first `limit` bytes.
bool ReadOpenFile(disk::File& in, std::string& bytes, std::string& problem, size_t limit) {
  bytes.clear();
  char piece[kCopyPiece];
  try {
    while (bytes.size() < limit) {
      size_t got = 0;
      if (!disk::ReadSome(in, piece, std::min(sizeof piece, limit - bytes.size()), got, problem))
        return false;
      if (got == 0) return true;
      bytes.append(piece, got);
    }
  } catch (const std::bad_alloc&) {
    // A file larger than memory holds (a sparse one of many gigabytes) is not read whole.
    bytes.clear();
    bytes.shrink_to_fit();
    problem = "is too large to be read whole";
    return false;
  }
  return true;
}

}  // namespace

bool ReadPlainFile(const std::string& path, std::string& bytes, std::string& problem,
                   size_t limit) {
  disk::File in = disk::OpenPlainFile(path, problem);
  return in && ReadOpenFile(in, bytes, problem, limit);
}

ProjectRead ProjectFolder::Read(std::string_view name, size_t limit, std::string& bytes,
                                std::string& problem) {
  if (!IsOpen()) {
    problem = "is in a project folder that is not open";
    return ProjectRead::Unreadable;
  }
  bool missing = false;
  disk::File in = disk::OpenPlainFileIn(folder_, std::string(name), missing, problem);
  if (!in) return missing ? ProjectRead::Missing : ProjectRead::Unreadable;
  return ReadOpenFile(in, bytes, problem, limit) ? ProjectRead::Read : ProjectRead::Unreadable;
}

bool ProjectFolder::Replace(std::string_view name, std::string_view bytes, std::string& problem) {
  if (!IsOpen()) {
    problem = "is in a project folder that is not open";
    return false;
  }
  return disk::WriteInto(folder_, std::string(name), bytes, problem);
}

bool ProjectFolder::CopyInto(const std::string& source, std::string_view name,
                             std::string& problem) {
  if (!IsOpen()) {
    problem = "is in a project folder that is not open";
    return false;
  }
  return disk::CopyInto(source, folder_, std::string(name), problem);
}

DirectoryFiles::DirectoryFiles(std::string projectDirectory, std::string supportDirectory)
    : project_(std::move(projectDirectory)), support_(std::move(supportDirectory)) {}

std::string DirectoryFiles::ProjectPath(std::string_view name) const {
  return disk::PathIn(project_, name);
}
std::string DirectoryFiles::SupportPath(std::string_view name) const {
  return disk::PathIn(support_, name);
}

DirectoryFiles::Take DirectoryFiles::TakeProjectDirectory(int waitMilliseconds) {
  std::string problem;
  if (!folder_.IsOpen() && !folder_.Open(project_, problem)) return Take::Failed;
  if (!folder_.Lock(waitMilliseconds, problem)) {
    folder_.Close();
    return Take::Busy;
  }
  folder_.RemoveStaleTemporaryFiles();
  return Take::Taken;
}

bool DirectoryFiles::MakeProjectDirectory() {
  if (folder_.IsOpen()) return true;
  std::string problem;  // the message names the directory; the reason is not shown
  return folder_.Open(project_, problem);
}

bool DirectoryFiles::WriteFile(std::string_view name, std::string_view bytes) {
  std::string problem;  // the messages of a save name the file; the reason is not shown
  return folder_.Replace(name, bytes, problem);
}

bool DirectoryFiles::ReadFile(std::string_view name, std::string& bytes) {
  std::string problem;
  return ReadPlainFile(SupportPath(name), bytes, problem);
}

bool DirectoryFiles::ReadFileStart(std::string_view name, size_t limit, std::string& bytes) {
  std::string problem;
  return ReadPlainFile(SupportPath(name), bytes, problem, limit);
}

ProjectRead DirectoryFiles::ReadProjectFile(std::string_view name, size_t limit,
                                            std::string& bytes) {
  std::string problem;
  return folder_.Read(name, limit, bytes, problem);
}

bool DirectoryFiles::Copy(std::string_view source, std::string_view destination) {
  std::string problem;
  return folder_.CopyInto(SupportPath(source), destination, problem);
}
