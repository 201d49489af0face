// A form file on disk: read whole only when it is a regular file of a form's size, and saved
// so that the earlier file stays whole until the new one is.
#pragma once

#include <string>

namespace demo {

constexpr size_t kMaxFormFile = 4 << 20;  // larger is no form file

// Reads the file into *text. False with the reason in *why: it cannot be opened, is no
// regular file (a device, a pipe, a folder), or is larger than kMaxFormFile; the size is
// known before anything is read, and no more than it is read.
bool ReadFormFile(const std::string& path, std::string* text, std::string* why);

// Writes `text` to a temporary file in the same folder and renames it over `path` once it is
// whole on disk. False with the reason in *why; then `path` is as it was and the temporary
// file is gone.
bool WriteFormFile(const std::string& path, const std::string& text, std::string* why);

}  // namespace demo
