#include "generation/source_check.h"

#include <cctype>

#include "generation/generators.h"
#include "generation/pascal_fold.h"
#include "model/identifiers.h"

namespace {

// The longest word of letters, digits and underscores on a line: the name that makes it long.
std::string LongestWord(std::string_view line) {
  std::string_view longest;
  for (size_t i = 0; i < line.size();) {
    size_t j = i;
    while (j < line.size() && (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '_'))
      ++j;
    if (j - i > longest.size()) longest = line.substr(i, j - i);
    i = j == i ? i + 1 : j;
  }
  return std::string(longest);
}

Refusal LongLine(std::string_view text) {
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end - start > kMaxPascalLine) return {5053, LongestWord(text.substr(start, end - start))};
    start = end + 2;
  }
  return {};
}

}  // namespace

Refusal CheckGeneratedSources(const ProjectSettings& s, const ControlRecord& c) {
  const bool pascal = IsPascalFamily(s.Compiler);
  const std::string sources =
      pascal ? BuildPascalText(s, c) : BuildHeaderText(s, c) + BuildSourceText(s, c);
  if (std::optional<IdentifierClash> clash = FindIdentifierClash(sources, s.Compiler))
    return {pascal ? 5051 : 5052, clash->first, clash->second};
  if (pascal) return LongLine(sources);
  return {};
}
