// Save's disk: the files of a project, written so that a failure never costs a good file.
// Each file is written whole to a temporary file beside it and moved over the old one only
// when complete (and flushed to the disk), and a name that is taken by anything but a plain
// file (a link, a folder, a FIFO, a device) is reported and left alone. `problem` says what
// went wrong, for a message.
//
// One interface, two disks: POSIX's (quillon-gen, safe_files_posix.cpp) and Windows'
// (QUILLON.EXE, safe_files_win32.cpp, cross tree only). What both do the same way (writing
// whole, the replacing through a temporary file, reading and copying in pieces, the
// ProjectFiles of a save) is written once, in safe_files.cpp.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "output/project_writer.h"

// Reads the plain file `path` whole, or its first `limit` bytes; false, with a problem, also
// for one too large for memory, and for anything but a file on a disk (a folder, a device, a
// pipe), which has no end to read to.
bool ReadPlainFile(const std::string& path, std::string& bytes, std::string& problem,
                   size_t limit = std::numeric_limits<size_t>::max());

// A project folder held open for a save: its files are written into the folder that was
// opened, by name inside it, replaced through a temporary file as above.
//
// On POSIX the folder is held by a descriptor: moving the folder away during the save, or
// putting a link to somewhere else in its place, cannot send a file anywhere else, and no
// link is followed on the way out. On Windows it is held by its path.
class ProjectFolder {
 public:
  ProjectFolder() = default;
  ~ProjectFolder();
  ProjectFolder(const ProjectFolder&) = delete;
  ProjectFolder& operator=(const ProjectFolder&) = delete;

  // Opens the folder `path` names, making it and its missing parents. A folder that was
  // there already is taken as the path names it (links on the way included: the user named
  // it); on POSIX one made here is opened without following a link, so that a link put in
  // its place between making and opening is refused.
  bool Open(const std::string& path, std::string& problem);
  bool IsOpen() const;
  // Closes the folder and gives up its lock.
  void Close();
  // Takes the open folder for this save alone: a save of another process into the same folder
  // waits until this one's lock goes, which it does when the folder is closed or the process
  // ends, however it ends. Waits up to `waitMilliseconds` for a lock another holds, then
  // false. (POSIX: flock on the folder itself, so nothing is written to take it; Windows: a
  // mutex named by the folder's full path, which a process that is killed abandons.)
  bool Lock(int waitMilliseconds, std::string& problem);
  // Removes the temporary files of saves whose process is gone (killed in the middle of a
  // file): the plain files of this folder named as the replacing names them, whose process
  // number is no running process's. Returns how many went.
  int RemoveStaleTemporaryFiles();
  // `name` is a plain file name of the folder.
  bool Replace(std::string_view name, std::string_view bytes, std::string& problem);
  // Reads the file `name` of the folder, or its first `limit` bytes
  // (ProjectFiles::ReadProjectFile).
  ProjectRead Read(std::string_view name, size_t limit, std::string& bytes, std::string& problem);
  // Copies the plain file `source` (a link to one is fine) in pieces through a fixed buffer,
  // so a file of any size is copied and one without end (a device, a pipe) is refused
  // instead of read forever.
  bool CopyInto(const std::string& source, std::string_view name, std::string& problem);

 private:
#ifdef _WIN32
  std::string folder_;    // its path once open
  void* lock_ = nullptr;  // the folder's mutex while this process owns it
#else
  int folder_ = -1;  // its descriptor once open
#endif
};

// ProjectFiles on the disk (quillon-gen's and Quillon's Save's): the project directory
// through a ProjectFolder, the support files read as ReadPlainFile reads them. Every file
// goes through a temporary file moved over the old one when complete; a name taken by
// anything but a plain file is not written. MakeProjectDirectory opens the folder, and the
// save writes into that folder (on POSIX whatever is done to its path meanwhile: nothing
// outside the project directory is created or changed). Paths are joined with the
// platform's separator: on POSIX "/" (a backslash in a folder's name is part of the name),
// on Windows as JoinPath joins them.
class DirectoryFiles : public ProjectFiles {
 public:
  DirectoryFiles(std::string projectDirectory, std::string supportDirectory);
  // What TakeProjectDirectory found.
  enum class Take {
    Taken,   // the folder is open and this save's alone, its stale temporary files gone
    Busy,    // another save holds the folder still after the wait: nothing may be written
    Failed,  // the folder cannot be made or opened (the save says so, file by file)
  };
  // Opens (making it if missing) and locks the project directory for the whole save, and
  // removes what killed saves left there. Called before SaveProject; MakeProjectDirectory
  // then finds the folder open.
  static constexpr int kLockWaitMilliseconds = 5000;
  Take TakeProjectDirectory(int waitMilliseconds = kLockWaitMilliseconds);
  bool MakeProjectDirectory() override;
  bool WriteFile(std::string_view name, std::string_view bytes) override;
  bool ReadFile(std::string_view name, std::string& bytes) override;
  bool ReadFileStart(std::string_view name, size_t limit, std::string& bytes) override;
  bool Copy(std::string_view source, std::string_view destination) override;
  ProjectRead ReadProjectFile(std::string_view name, size_t limit, std::string& bytes) override;
  std::string ProjectDirectoryName() const override { return project_; }

  std::string ProjectPath(std::string_view name) const;
  std::string SupportPath(std::string_view name) const;

 private:
  std::string project_;
  std::string support_;
  ProjectFolder folder_;
};

#ifndef _WIN32
// Replaces (or creates) the file at `path` with `bytes`. False, with the old file as it was
// and no temporary file left, when the file cannot be written whole.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& problem);
// Copies the plain file `source` to `destination` the same way, as ProjectFolder::CopyInto
// copies.
bool CopyFileReplacing(const std::string& source, const std::string& destination,
                       std::string& problem);

// Makes SIGINT, SIGTERM, SIGHUP, SIGQUIT (Ctrl-\) and the other signals that end a process
// by default (SIGALRM, SIGUSR1, SIGUSR2) remove the temporary file being written before the
// process ends as the signal says, so that an interrupted save leaves no partial file
// behind; the file it was to replace stays as it was.
void RemoveTemporaryFileOnInterrupt();
#endif
