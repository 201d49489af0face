// The three-way merge of a text file saved again: the last save's text (the base), the
// author's file (yours) and the text the new save writes (Quillon's). Line by line: changes
// that do not overlap are all kept, overlapping ones become one conflict block
//   <<<<<<< yours
//   (the author's lines)
//   =======
//   (Quillon's new lines)
//   >>>>>>> Quillon
// The line diff underneath is dtl's (Debian's libdtl-dev); the merge over it is this one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct MergeResult {
  // False when the texts are too large to merge (the author's file may be anything):
  // nothing is merged then, and the caller keeps both files.
  bool merged = false;
  std::string text;
  int conflicts = 0;  // conflict blocks in `text`
};

// Texts larger than this (in bytes, each) are not merged.
constexpr size_t kMaxMergedTextSize = 8 * 1024 * 1024;

// Lines are compared without their line ends, so an author whose editor turned CRLF into LF
// (or back) has changed no line. The merged text keeps the author's lines as the author wrote
// them; a line taken from Quillon's text, and each marker line, ends as the author's file
// mostly ends its lines (CRLF or LF; the base's way when the author's file has no line end).
MergeResult MergeThreeWays(std::string_view base, std::string_view yours, std::string_view theirs);
