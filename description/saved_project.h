// F.qln, the record a save leaves in the project directory, after every other file: the
// control's description in the format of a description file, and under the key "saved" what
// a later save merges against: for every file the save wrote, its text as written (a text
// file) or its SHA-256 (a binary one), the date of the save and the program that made it.
// quillon-gen takes an F.qln as a description; Quillon opens one to show the saved control.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"

// What wrote the file, for its "by" key.
constexpr const char* kSavedBy = "Quillon 2.11";
// The extension of the record: F.qln.
constexpr const char* kSavedExtension = ".qln";

struct SavedFile {
  std::string Name;
  bool Text = true;  // a text file: Content is its bytes; else Content is the SHA-256 in hex
  std::string Content;
};

struct SavedRecord {
  std::string By;    // kSavedBy of the program that saved
  std::string Date;  // "2026-12-31T21:51:36Z", UTC
  std::vector<SavedFile> Files;

  const SavedFile* Find(std::string_view name) const;
};

// The date of a save now: SOURCE_DATE_EPOCH when set (seconds since 1970, UTC), else the clock.
std::string SaveDateNow();

// The text of F.qln for the description and the record.
std::string WriteSavedProject(const Description& d, const SavedRecord& record);

// Reads the "saved" object of an F.qln into `record`; false with `error` ("saved.KEY: what")
// when it is not as WriteSavedProject writes it.
bool ReadSavedRecord(const nlohmann::json& saved, SavedRecord& record, std::string& error);
