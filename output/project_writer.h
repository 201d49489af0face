// The project writer: Save writes the generated texts of the chosen compiler into the
// project directory and copies the support files beside them. Files and messages go through
// two small interfaces, so that Quillon's Add page, quillon-gen and the tests each supply
// their own disk and their own way of telling the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/model.h"
#include "model/validation.h"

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
  // The project directory as the user knows it, for the message when it cannot be made.
  virtual std::string ProjectDirectoryName() const = 0;
};

// How a save tells the user. `failure` is true for the message of a file that could not be
// written (a hand box in Quillon) and false for the closing notice (an exclamation box).
struct SaveMessages {
  virtual ~SaveMessages() = default;
  virtual void Show(int number, std::string_view argument, bool failure) = 0;
  // The save was refused before anything was written (the generated sources hold what the
  // compiler would refuse); the refusal names what to shorten.
  virtual void Refuse(const Refusal& refusal) = 0;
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
}  // namespace SaveMessage

// Writes the whole project of the description's compiler and options, in the order of a
// save, reporting each file that could not be written with its own message and going on
// with the next; ends with 6005 when every file was written, else with 6006. Returns true
// when every file was written. Before anything is written, a control whose numbers do not
// fit the generated model (CheckControlNumbers) is refused with that message, and generated
// sources that the compiler would refuse (CheckGeneratedSources) with Refuse; the save ends
// there.
bool SaveProject(const ProjectSettings& settings, const ControlRecord& control, ProjectFiles& files,
                 SaveMessages& messages);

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
