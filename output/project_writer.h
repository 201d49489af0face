// The project writer: Save writes the generated texts of the chosen compiler into the
// project directory and copies the support files beside them. Files and messages go through
// two small interfaces, so that Quillon's Add page, quillon-gen and the tests each supply
// their own disk and their own way of telling the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "model/validation.h"

// What reading a file of the project directory found.
enum class ProjectRead : uint8_t {
  Read,        // the file's bytes (as many as asked for)
  Missing,     // nothing of that name
  Unreadable,  // something that cannot be read: a link, a folder, a device, no permission
};

// Where a save reads and writes. Names are plain file names ("DIAL.h", "bmp8000.bmp"); the
// implementation knows the two directories. The disk's is DirectoryFiles (safe_files.h).
struct ProjectFiles {
  virtual ~ProjectFiles() = default;
  // Creates the project directory if it is not there yet; true when it exists afterwards.
  virtual bool MakeProjectDirectory() = 0;
  // Writes the file of the project directory whole: true only when every byte was written
  // and closed without error. A failure leaves an earlier file of that name as it was.
  virtual bool WriteFile(std::string_view name, std::string_view bytes) = 0;
  // Reads a support file whole; false when it cannot be opened or read.
  virtual bool ReadFile(std::string_view name, std::string& bytes) = 0;
  // Reads the first `limit` bytes of a support file (all of it when shorter), for a reader
  // that needs no more: a template far larger than what is cut from it is never held whole.
  virtual bool ReadFileStart(std::string_view name, size_t limit, std::string& bytes) {
    if (!ReadFile(name, bytes)) return false;
    if (bytes.size() > limit) bytes.resize(limit);
    return true;
  }
  // Copies a support file to a file of the project directory, as WriteFile writes one. The
  // disks copy in pieces, so a file of any size is copied; this one reads it whole first.
  virtual bool Copy(std::string_view source, std::string_view destination) {
    std::string bytes;
    return ReadFile(source, bytes) && WriteFile(destination, bytes);
  }
  // Reads a file of the project directory (after MakeProjectDirectory), whole or its first
  // `limit` bytes: what is there before the save writes over it. A disk that cannot look
  // finds nothing there.
  virtual ProjectRead ReadProjectFile(std::string_view name, size_t limit, std::string& bytes) {
    (void)name, (void)limit, (void)bytes;
    return ProjectRead::Missing;
  }
  // The project directory as the user knows it, for the message when it cannot be made.
  virtual std::string ProjectDirectoryName() const = 0;
};

// What a save did with a file the author may have changed (SaveMessages::Kept).
enum class FileFate : uint8_t {
  Merged,               // merged three ways with the author's changes, no conflict
  MergedWithConflicts,  // merged, with conflict blocks to resolve
  NewBeside,            // the author's file stays; the new one is NAME.new
  Replaced,             // replaced as the user allowed; the old one is NAME.bak
};

// The answer to a folder whose files differ from what the save writes and no record of the
// last save tells whether the author changed them.
enum class ReplaceAnswer : uint8_t {
  Replace,      // replace them, each old one kept as NAME.bak
  KeepThem,     // leave them as they are and write only the other files
  WriteNothing  // end the save before anything is written
};

// How a save tells the user. `failure` is true for the message of a file that could not be
// written (a hand box in Quillon) and false for the closing notice (an exclamation box).
struct SaveMessages {
  virtual ~SaveMessages() = default;
  virtual void Show(int number, std::string_view argument, bool failure) = 0;
  // The save was refused before anything was written (the generated sources hold what the
  // compiler would refuse); the refusal names what to shorten.
  virtual void Refuse(const Refusal& refusal) = 0;
  // Asked once, before anything is written, with the names of those files.
  virtual ReplaceAnswer AskReplace(const std::vector<std::string>& names) {
    (void)names;
    return ReplaceAnswer::KeepThem;
  }
  // Told of each file merged, left beside the author's as .new, or replaced by permission,
  // as it is done. `conflicts` counts the conflict blocks of a merged file.
  virtual void Kept(std::string_view name, FileFate fate, int conflicts) {
    (void)name, (void)fate, (void)conflicts;
  }
};

// A directory text joined to a file name: a separator goes between them unless the directory
// already ends in one (a drive root such as C:\) or is a bare drive (C:). The separator is a
// backslash, or a slash for a directory written with slashes only.
std::string JoinPath(std::string_view directory, std::string_view name);

// Message numbers of a save.
namespace SaveMessage {
constexpr int ResourceFile = 5004;
constexpr int ApiUnitTpw = 5007;
constexpr int AboutIcon = 5009;
constexpr int Bitmap8000 = 5010, Bitmap8001 = 5011, Bitmap8003 = 5012, Bitmap8006 = 5013;
constexpr int ApiHeader = 5016, ApiLibrary = 5017;
constexpr int HelpIcon = 5018, HelpBitmap = 5019;
constexpr int IdeFile = 5020;
constexpr int ApiUnitDcu = 5023;
constexpr int OptionsFile = 5029;
constexpr int GeneratedFile = 5038;     // "Can not save %1 file.", %1 the file's name
constexpr int ProjectDirectory = 5039;  // "Can not create the project directory: %1"
constexpr int Saved = 6005;
constexpr int SavedIncomplete = 6006;
// "These files differ from what Quillon writes: %1. Replace them ...?"
constexpr int ReplaceChangedFiles = 6100;
// The closing notices of a save that kept the author's changes: %1 the lists below.
constexpr int SavedKeepingChanges = 6101;
constexpr int SavedIncompleteKeepingChanges = 6102;
constexpr int MergedWithConflicts = 6103;  // "...: %1", the files
constexpr int NewBeside = 6104;            // "...: %1", the .new files
}  // namespace SaveMessage

// Writes the whole project of the description's compiler and options, in the order of a
// save, reporting each file that could not be written with its own message and going on
// with the next, and writes F.qln last (description/saved_project.h); ends with 6005 when
// every file was written, else with 6006. Returns true when every file was written.
//
// The author's work is never lost. With the F.qln of an earlier save in the folder, each file
// on disk that is still what that save wrote is replaced; one the author changed stays when
// the new save would write what the last one did, and is otherwise merged three ways (a text
// file, kept first as NAME.bak) or left with the new file beside it as NAME.new (a binary
// file, or a text too large to merge); the closing notice is then 6101 (or 6102) naming the
// files merged with conflicts and the .new files. Files that differ from what the save writes
// with no record to tell whether the author changed them are asked about first
// (SaveMessages::AskReplace). Before anything is written, a control whose numbers do not
// fit the generated model (CheckControlNumbers) is refused with that message, and generated
// sources that the compiler would refuse (CheckGeneratedSources) with Refuse; the save ends
// there.
bool SaveProject(const ProjectSettings& settings, const ControlRecord& control, ProjectFiles& files,
                 SaveMessages& messages);

// Whether a file of the set is a text (merged line by line, kept in F.qln as its text) or
// binary (kept by its SHA-256), by its extension.
bool IsTextFileName(std::string_view name);

// Writes a generated text as the named file of the project directory.
bool WriteBufferFile(ProjectFiles& files, std::string_view name, std::string_view text);
// Copies a support file, whole and byte for byte, to a file of the project directory. False
// when the source cannot be read or the destination cannot be written.
bool CopySupportFile(ProjectFiles& files, std::string_view source, std::string_view destination);

// The Borland C++ IDE project. The template "ides.ide" holds eight variants back to back,
// variant n for a file name of n characters, between entries n - 1 and n of this table.
constexpr uint32_t kIdeVariantOffsets[9] = {0,      22525,  45051,  67574, 90102,
                                            112627, 135153, 157672, 180196};
constexpr const char* kIdeTemplateName = "ides.ide";

// Cuts the variant for the file name's length out of the template and puts the file name in
// place of every "%f" (bytes, NULs included; no other "%" is touched). Empty when the name is
// not 1 to 8 characters or the template ends before the variant does.
std::optional<std::string> BuildIdeProjectText(std::string_view fileName,
                                               std::string_view ideTemplate);
// Reads the template from the support directory (as far as its last variant) and cuts the
// file name's variant out of it; empty when the template cannot be read or does not hold the
// variant.
std::optional<std::string> ReadIdeProjectText(std::string_view fileName, ProjectFiles& files);
// Writes F.ide from the template; false when ReadIdeProjectText has nothing or F.ide cannot
// be written.
bool WriteIdeProject(std::string_view fileName, ProjectFiles& files);
