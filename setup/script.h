// Setup's script SETUP.INF and the group script PMSCRIPT.INF it writes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One [Files] entry: "source,destination,directory key[,size,CRC-32]".
struct FileEntry {
  std::string source;        // file name in the start directory
  std::string destination;   // file name in the destination directory
  std::string directoryKey;  // "0": the system directory; else a key of [Dirs]
  bool checked = false;      // the entry gives the file's size and CRC-32
  unsigned long long size = 0;
  unsigned long crc = 0;
};

// A profile value of any length ("" when the key is missing).
std::string ReadScriptValue(const std::string& script, const char* section, const std::string& key);

// The number of [Files] entries: keys "1", "2", ... up to the first missing one.
int CountFileEntries(const std::string& script);

// Splits a [Files] value; false when it has not three or five fields, a field is empty, a
// name is longer than 12 characters, or the size or CRC-32 is no number.
bool SplitFileEntry(const std::string& value, FileEntry& entry);

// The directory a file goes to, without a backslash at its end: the system directory for
// key "0", else the installation directory followed by the [Dirs] value of the key ("\"
// is the installation directory itself). Empty when the key names no [Dirs] entry.
std::string DestinationDirectory(const std::string& script, const std::string& installDirectory,
                                 const std::string& directoryKey);

// Makes each [Dirs] entry below the installation directory, one level at a time; errors
// (a directory that exists already) are ignored. The directories this call made are added to
// `made`, outermost first.
void MakeScriptDirectories(const std::string& script, const std::string& installDirectory,
                           std::vector<std::string>* made = nullptr);

// Makes a directory and every missing directory above it; true when it exists afterwards.
// The directories this call made are added to `made`, outermost first.
bool MakeDirectoryPath(const std::string& path, std::vector<std::string>* made = nullptr);

// Every [Files] entry that splits (the others are reported when setup comes to them).
std::vector<FileEntry> ReadFileEntries(const std::string& script);

// Joins texts `first` to `last` of the string table and replaces every "$" by the
// installation directory.
std::string GroupScriptText(HINSTANCE instance, UINT first, UINT last,
                            const std::string& installDirectory);

// The same for the texts `ids`, in that order.
std::string GroupScriptText(HINSTANCE instance, const std::vector<UINT>& ids,
                            const std::string& installDirectory);

// The system directory in capitals followed by "\QUILLON.FON": the font's WIN.INI value.
std::string FontEntryValue();

// The installation directory without backslashes at its end ("C:\" gives "C:").
std::string WithoutTrailingBackslash(std::string path);
