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

namespace {

// The next character after `i` that is no blank, or '\0'.
char NextCharacter(std::string_view s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
  return i < s.size() ? s[i] : '\0';
}

bool OpensPascalBlock(const std::string& lower) {
  return lower == "begin" || lower == "case" || lower == "record" || lower == "try" ||
         lower == "asm" || lower == "object";
}

}  // namespace

std::vector<IdentifierPlace> SourceIdentifierPlaces(std::string_view source, bool pascal) {
  std::vector<IdentifierPlace> out;
  int parens = 0, braces = 0, blocks = 0;
  int fieldBlock = -1;               // the depth of the struct or record body we are in, or -1
  bool lineStart = true;             // C: only blanks since the line began
  bool directive = false;            // C: on a preprocessor line
  bool directiveWord = false;        // C: its first word (define, include, ...) comes next
  std::string lastWord, wordBefore;  // C: the two words before a brace, for "struct tag {"
  size_t i = 0;
  while (i < source.size()) {
    const char ch = source[i];
    size_t after = SkipNonCode(source, i, pascal);
    if (after != i) {
      i = after;
      continue;
    }
    if (ch == '\n') {
      lineStart = true;
      directive = false;
      ++i;
      continue;
    }
    if (!IsWordCharacter(ch)) {
      if (!pascal && ch == '#' && lineStart) directive = directiveWord = true;
      if (ch != ' ' && ch != '\t' && ch != '\r') lineStart = false;
      if (ch == '(') ++parens;
      if (ch == ')') --parens;
      if (!pascal && ch == '{') {
        if (braces == 0 && (lastWord == "struct" || wordBefore == "struct")) fieldBlock = 1;
        ++braces;
      }
      if (!pascal && ch == '}') {
        if (braces == fieldBlock) fieldBlock = -1;
        --braces;
      }
      if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '{') lastWord.clear(), wordBefore.clear();
      ++i;
      continue;
    }
    size_t j = i;
    while (j < source.size() && IsWordCharacter(source[j])) ++j;
    IdentifierPlace place;
    place.word = std::string(source.substr(i, j - i));
    if (directiveWord) {  // the directive's own name is no identifier of the program
      directiveWord = false;
      lastWord = place.word;
      i = j;
      continue;
    }
    const char next = NextCharacter(source, j);
    if (pascal) {
      const std::string lower = base::LowerAscii(place.word);
      if (lower == "end") {
        if (blocks == fieldBlock) fieldBlock = -1;
        blocks = blocks > 0 ? blocks - 1 : 0;
      }
      place.fileLevel = parens == 0 && blocks == 0;
      place.field = blocks == fieldBlock && parens == 0 && (next == ':' || next == ',');
      if (OpensPascalBlock(lower)) {
        ++blocks;
        if (lower == "record" && fieldBlock < 0) fieldBlock = blocks;
      }
    } else {
      place.fileLevel = parens == 0 && braces == 0;
      place.macro = directive && lastWord == "define";
      place.field = braces == fieldBlock && parens == 0 &&
                    (next == ';' || next == ',' || next == '[' || next == ':');
      wordBefore = lastWord;
      lastWord = place.word;
    }
    lineStart = false;
    out.push_back(std::move(place));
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
