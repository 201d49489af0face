// Reads the RTF of help topic files: topics ended by \page, their footnotes (# context
// string, $ title, K keywords, + browse sequence, ! macros), hot spots (double-underlined or
// struck-out text for a jump, underlined text for a pop-up, each followed by its hidden
// target), character and paragraph formats, and {bmc}/{bml}/{bmr} bitmap references.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "help/compiler/help_model.h"

namespace hc {

// A message about a source: where, how bad, what.
using Report =
    std::function<void(const std::string& file, int line, bool error, const std::string& text)>;

// Gives the picture number of a bitmap file named in a reference, or -1 (having reported why).
using BitmapLookup = std::function<int(const std::string& name, const std::string& file, int line)>;

// The topics of one RTF file. Fonts are entered into `fonts` (shared by every file of the
// project), each distinct format once.
std::vector<Topic> ReadRtfTopics(const std::string& text, const std::string& file,
                                 std::vector<FontFormat>& fonts, const BitmapLookup& bitmaps,
                                 const Report& report);

// Whether a context string has only the characters a context string may have (letters,
// digits, underscore and period) and is not empty.
bool IsValidContext(const std::string& context);

}  // namespace hc
