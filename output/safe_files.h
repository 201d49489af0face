// Files of a project on a POSIX disk, written so that a failure never costs a good file:
// each file is written whole to a temporary file beside it and renamed over the old one
// only when complete, and a name that is taken by anything but a plain file (a link, a
// folder, a FIFO, a device) is left alone. Nothing outside the named folder is created or
// changed: links are never followed on the way out. `problem` says what went wrong, for a
// message.
#pragma once

#include <string>
#include <string_view>

// Replaces (or creates) the file at `path` with `bytes`. False, with the old file as it was
// and no temporary file left, when the file cannot be written whole.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& problem);
// Copies the plain file `source` (a link to one is fine) to `destination` the same way, in
// pieces through a fixed buffer, so a file of any size is copied and one without end (a
// device, a pipe) is refused instead of read forever.
bool CopyFileReplacing(const std::string& source, const std::string& destination, std::string& problem);
// Reads the plain file `path` whole.
bool ReadPlainFile(const std::string& path, std::string& bytes, std::string& problem);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file being written before the
// process ends as the signal says, so that an interrupted save leaves no partial file
// behind; the file it was to replace stays as it was.
void RemoveTemporaryFileOnInterrupt();
