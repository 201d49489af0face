// Reads a control description file (JSON, version 1) into a Description, the way the three
// pages and their dialogs would have left it: the same defaults, the same catalog words, the
// same refusals.
#pragma once

#include <string>
#include <string_view>

#include "description/saved_project.h"
#include "model/model.h"

struct ReadResult {
  bool ok = false;
  std::string error;                     // "key: message" when not ok
  bool projectDirectoryDefault = false;  // the description gives none: the default stands for it
};

// `text` is the file's content. `defaultProjectDirectory` is the ProjectDirectory of a
// description that names none; `supportDirectory` becomes SupportDirectory as given. A saved
// project's F.qln is a description too: its record (the key "saved") is checked and, when
// `saved` is given, handed out there (empty for a file without one).
ReadResult ReadDescription(std::string_view text, std::string_view defaultProjectDirectory,
                           std::string_view supportDirectory, Description& out,
                           SavedRecord* saved = nullptr);
