// SourceBuffer: where a generator assembles one file's text, and the finishing pass that
// replaces the placeholders %f, %p, %c, %e, %l, %n and %o.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/model.h"

// The values the finishing pass puts in, read from the settings and the control when it runs.
struct PlaceholderValues {
  std::string FileName;          // %f
  std::string ProjectDirectory;  // %p, a backslash added when longer than 3 characters
  std::string ControlName;       // %c
  CompilerKind Compiler = CompilerKind::Delphi;  // %l and %n follow the family

  static PlaceholderValues From(const ProjectSettings& s, const ControlRecord& c);
};

class SourceBuffer {
 public:
  // Starting a file: empties the buffer.
  void Clear();
  // Appends numbered text n of the TemplateBank.
  void AppendTemplate(int number);
  // Carriage return and line feed.
  void AppendLineEnd();
  // Templates first..last, each on a line of its own.
  void AppendTemplateLines(int first, int last);
  // A signed 16-bit value as "%d".
  void AppendNumber(int16_t value);
  // A text from the description that the finishing pass treats like template text (names).
  void AppendText(std::string_view text);
  // A text the user typed (a parameter text, an enumerated value): it stays exactly as
  // given, the finishing pass leaves it alone. The caller escapes it for its target first.
  void AppendLiteral(std::string_view text);

  // The finishing pass: one left-to-right pass over everything but the literal parts;
  // replaced text is never scanned again; a % before any other character is dropped.
  void ExpandPlaceholders(const PlaceholderValues& values);

  const std::string& Text() const { return text_; }
  size_t Size() const { return text_.size(); }

 private:
  std::string text_;
  // [begin, end) ranges of text_ appended with AppendLiteral, ascending, not overlapping.
  std::vector<std::pair<size_t, size_t>> literals_;
};

// The finishing pass on a plain text (no literal parts).
std::string ExpandPlaceholderText(std::string_view text, const PlaceholderValues& values);

// Every slash becomes a backslash: the RTF topic file's templates write its backslashes as
// slashes, and a Unix path becomes the path Windows names.
std::string SlashesToBackslashes(std::string_view text);

// Escapes for user text where it stands inside a string literal of the target.
std::string EscapeC(std::string_view text);       // \ and " get a backslash
std::string EscapePascal(std::string_view text);  // ' doubled
std::string EscapeRtf(std::string_view text);     // \ { } get a backslash
