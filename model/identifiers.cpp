#include "model/identifiers.h"

#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "base/strings.h"

namespace {

bool IsWordCharacter(char ch) {
  auto c = static_cast<unsigned char>(ch);
  return c < 0x80 && (std::isalnum(c) || c == '_');
}

// Skips from `i` (at an opening character) past what a comment or a quoted text covers, and
// returns the place after it; the end of the text when it is never closed.
size_t SkipPast(std::string_view s, size_t i, std::string_view close) {
  size_t at = s.find(close, i);
  return at == std::string_view::npos ? s.size() : at + close.size();
}

// A C string or character literal from its opening quote: a backslash escapes the next
// character.
size_t SkipCLiteral(std::string_view s, size_t i) {
  const char quote = s[i];
  for (++i; i < s.size(); ++i) {
    if (s[i] == '\\')
      ++i;
    else if (s[i] == quote || s[i] == '\n')
      return i + 1;
  }
  return s.size();
}

// The place after what starts at `i` when it is no code: a comment, a quoted text, a number
// (and in Pascal a $ or # constant). `i` itself when it is code.
size_t SkipNonCode(std::string_view s, size_t i, bool pascal) {
  const char ch = s[i];
  const char next = i + 1 < s.size() ? s[i + 1] : '\0';
  if (pascal) {
    if (ch == '{') return SkipPast(s, i + 1, "}");
    if (ch == '(' && next == '*') return SkipPast(s, i + 2, "*)");
    if (ch == '/' && next == '/') return SkipPast(s, i + 2, "\n");
    if (ch == '\'') return SkipPast(s, i + 1, "'");  // a doubled '' closes and reopens
    if (ch == '$' || ch == '#') {
      size_t j = i + 1;
      while (j < s.size() && IsWordCharacter(s[j])) ++j;
      return j;
    }
  } else {
    if (ch == '/' && next == '*') return SkipPast(s, i + 2, "*/");
    if (ch == '/' && next == '/') return SkipPast(s, i + 2, "\n");
    if (ch == '"' || ch == '\'') return SkipCLiteral(s, i);
  }
  if (std::isdigit(static_cast<unsigned char>(ch))) {  // a number and its suffix: 0L, 0xFFFF
    size_t j = i;
    while (j < s.size() && IsWordCharacter(s[j])) ++j;
    return j;
  }
  return i;
}

}  // namespace

size_t SignificantIdentifierLength(CompilerKind compiler) {
  switch (compiler) {
    case CompilerKind::Pascal7:
    case CompilerKind::Delphi:
      return 63;
    case CompilerKind::BorlandCpp4:
      return 32;
    case CompilerKind::VisualCpp1:
      return 0;
  }
  return 0;
}

std::vector<std::string> SourceIdentifiers(std::string_view source, bool pascal) {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  size_t i = 0;
  while (i < source.size()) {
    size_t after = SkipNonCode(source, i, pascal);
    if (after != i) {
      i = after;
      continue;
    }
    if (!IsWordCharacter(source[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < source.size() && IsWordCharacter(source[j])) ++j;
    std::string word(source.substr(i, j - i));
    if (seen.insert(pascal ? base::LowerAscii(word) : word).second) out.push_back(std::move(word));
    i = j;
  }
  return out;
}

std::optional<IdentifierClash> FindIdentifierClash(std::string_view source, CompilerKind compiler) {
  const size_t significant = SignificantIdentifierLength(compiler);
  if (significant == 0) return std::nullopt;
  const bool pascal = IsPascalFamily(compiler);
  // The significant part of every identifier long enough to have one, and who had it first.
  // A shorter identifier is read whole and so differs from every other.
  std::unordered_map<std::string, std::string> firstOfPrefix;
  for (const std::string& id : SourceIdentifiers(source, pascal)) {
    if (id.size() < significant) continue;
    std::string prefix = id.substr(0, significant);
    if (pascal) prefix = base::LowerAscii(prefix);
    auto [it, isNew] = firstOfPrefix.emplace(prefix, id);
    if (!isNew) return IdentifierClash{it->second, id};
  }
  return std::nullopt;
}
