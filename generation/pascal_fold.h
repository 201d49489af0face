// Line folding for the Pascal family's source: Pascal 7.0 reads no line longer than 127
// characters, and a generated line (an enumerated list, a flags line with many flags, a long
// parameter profile) can be longer.
#pragma once

#include <string>
#include <string_view>

// The longest line Pascal 7.0 reads.
constexpr size_t kMaxPascalLine = 127;

// Folds every line of a finished Pascal text (lines end in CR LF) that is longer than 127
// characters, and then its remainder again, so that the unit means the same:
// - it breaks at the last place p outside quoted text and braces comments where the
//   character before p is "+", "," or ";" or the character at p is a blank, such that the
//   first part, with its trailing blanks removed, holds at most 127 characters; the rest
//   goes on the next line after 8 blanks, with its own leading blanks removed;
// - where there is no such place (a quoted text too long for one line), the quoted text is
//   closed at the last place q <= 125 inside it where neither the character before q nor
//   the one at q is an apostrophe, joined with "+", and reopened on the next line.
// Shorter lines, and the line ends, are left as they are.
std::string FoldPascalLines(std::string_view text);
