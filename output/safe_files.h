// Files of a project on a POSIX disk, written so that a failure never costs a good file:
// each file is written whole to a temporary file beside it and renamed over the old one
// only when complete, and a name that is taken by anything but a plain file (a link, a
// folder, a FIFO, a device) is left alone. Nothing outside the named folder is created or
// changed: links are never followed on the way out. `problem` says what went wrong, for a
// message.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

// Replaces (or creates) the file at `path` with `bytes`. False, with the old file as it was
// and no temporary file left, when the file cannot be written whole.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& problem);
// Copies the plain file `source` (a link to one is fine) to `destination` the same way, in
// pieces through a fixed buffer, so a file of any size is copied and one without end (a
// device, a pipe) is refused instead of read forever.
bool CopyFileReplacing(const std::string& source, const std::string& destination,
                       std::string& problem);
// Reads the plain file `path` whole, or its first `limit` bytes; false, with a problem, also
// for one too large for memory.
bool ReadPlainFile(const std::string& path, std::string& bytes, std::string& problem,
                   size_t limit = std::numeric_limits<size_t>::max());

// A project folder held open for a save: its files are written into the folder that was
// opened, by name inside it, as ReplaceFileContents and CopyFileReplacing write them. Moving
// the folder away during the save, or putting a link to somewhere else in its place, cannot
// send a file anywhere else.
class ProjectFolder {
 public:
  ProjectFolder() = default;
  ~ProjectFolder();
  ProjectFolder(const ProjectFolder&) = delete;
  ProjectFolder& operator=(const ProjectFolder&) = delete;

  // Opens the folder `path` names, making it and its missing parents. A folder that was
  // there already is taken as the path names it (links on the way included: the user named
  // it); one made here is opened without following a link, so that a link put in its place
  // between making and opening is refused.
  bool Open(const std::string& path, std::string& problem);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();
  // `name` is a plain file name of the folder.
  bool Replace(std::string_view name, std::string_view bytes, std::string& problem);
  bool CopyInto(const std::string& source, std::string_view name, std::string& problem);

 private:
  int fd_ = -1;
};

// Makes SIGINT, SIGTERM, SIGHUP, SIGQUIT (Ctrl-\) and the other signals that end a process
// by default (SIGALRM, SIGUSR1, SIGUSR2) remove the temporary file being written before the
// process ends as the signal says, so that an interrupted save leaves no partial file
// behind; the file it was to replace stays as it was.
void RemoveTemporaryFileOnInterrupt();
