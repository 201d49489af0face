#include "generation/near_data.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "base/strings.h"

namespace {

// Sizes at 16 bits, byte-packed: PROPINFO (near name, flags, word offset, info byte, default,
// near list, max byte), EVENTINFO (near name, two counts, near types, near profile, flags),
// MODEL (version, flags, far procedure, class style, window style, size, bitmap, three near
// names, two near lists, three bytes); the lists hold far pointers, parameter types words.
struct Sized {
  const char* type;  // as the C and Pascal sources spell it, in lower case
  size_t bytes;
};
constexpr Sized kSizes[] = {
    {"propinfo", 16}, {"tpropinfo", 16}, {"eventinfo", 14}, {"teventinfo", 14}, {"model", 35},
    {"tmodel", 35},   {"ppropinfo", 4},  {"peventinfo", 4}, {"word", 2},        {"handle", 2},
};

size_t SizeOf(std::string_view type) {
  const std::string lower = base::LowerAscii(type);
  for (const Sized& s : kSizes)
    if (lower == s.type) return s.bytes;
  return 0;
}

bool IsWord(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }

size_t SkipBlanks(std::string_view s, size_t i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

// A C string literal from its opening quote: its bytes (escapes decoded) and where it ends.
size_t CLiteral(std::string_view s, size_t& i) {
  size_t bytes = 0;
  for (++i; i < s.size() && s[i] != '"'; ++i, ++bytes) {
    if (s[i] != '\\' || i + 1 >= s.size()) continue;
    ++i;
    if (s[i] >= '0' && s[i] <= '7') {  // up to three octal digits
      for (int k = 1; k < 3 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++k) ++i;
    } else if (s[i] == 'x') {
      while (i + 1 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1]))) ++i;
    }
  }
  ++i;
  return bytes;
}

// A Pascal string constant from a quote or #: quoted texts and #n characters joined by +.
size_t PascalConstant(std::string_view s, size_t& i) {
  size_t bytes = 0;
  for (;;) {
    if (s[i] == '\'') {
      for (++i; i < s.size(); ++i) {
        if (s[i] != '\'') {
          ++bytes;
        } else if (i + 1 < s.size() && s[i + 1] == '\'') {
          ++bytes;
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {  // #n
      ++i;
      while (i < s.size() && (IsWord(s[i]) || s[i] == '$')) ++i;
      ++bytes;
    }
    size_t j = SkipBlanks(s, i);
    if (j >= s.size() || s[j] != '+') return bytes;
    size_t k = SkipBlanks(s, j + 1);
    if (k >= s.size() || (s[k] != '\'' && s[k] != '#')) return bytes;
    i = k;
  }
}

// The entries of a braced or parenthesised list that starts at `open`: its commas at the top
// level, plus one.
size_t ListEntries(std::string_view s, size_t open) {
  const char o = s[open], c = o == '{' ? '}' : ')';
  int depth = 0;
  size_t entries = 1;
  for (size_t i = open; i < s.size(); ++i) {
    if (s[i] == '"' || s[i] == '\'') {
      const char q = s[i];
      for (++i; i < s.size() && s[i] != q; ++i)
        if (s[i] == '\\' && q == '"') ++i;
      continue;
    }
    if (s[i] == o || s[i] == '(' || s[i] == '{') ++depth;
    if (s[i] == c || s[i] == ')' || s[i] == '}') {
      if (--depth == 0) break;
    }
    if (s[i] == ',' && depth == 1) ++entries;
  }
  return entries;
}

// C: "TYPE NAME =", "TYPE NAME[] = {...}" and "HANDLE NAME;" at the file's level.
size_t CTable(std::string_view s, std::string_view type, size_t after) {
  const size_t size = SizeOf(type);
  if (size == 0) return 0;
  size_t i = SkipBlanks(s, after);
  size_t name = i;
  while (i < s.size() && IsWord(s[i])) ++i;
  if (i == name) return 0;
  i = SkipBlanks(s, i);
  if (i < s.size() && s[i] == '[') {
    size_t eq = s.find('=', i), brace = s.find('{', i);
    if (eq == std::string_view::npos || brace == std::string_view::npos) return 0;
    return size * ListEntries(s, brace);
  }
  if (i < s.size() && (s[i] == '=' || s[i] == ';')) return size;
  return 0;
}

// Pascal: ":TYPE=(" and ":array[A..B] of TYPE=(".
size_t PascalTable(std::string_view s, size_t colon) {
  size_t i = SkipBlanks(s, colon + 1);
  size_t word = i;
  while (i < s.size() && IsWord(s[i])) ++i;
  std::string_view type = s.substr(word, i - word);
  size_t count = 1;
  if (base::EqualNoCase(type, "array")) {
    size_t open = s.find('[', i), dots = s.find("..", i), close = s.find(']', i);
    if (open == std::string_view::npos || dots == std::string_view::npos ||
        close == std::string_view::npos || !(open < dots && dots < close))
      return 0;
    long first = std::strtol(std::string(s.substr(open + 1, dots - open - 1)).c_str(), nullptr, 10);
    long last = std::strtol(std::string(s.substr(dots + 2, close - dots - 2)).c_str(), nullptr, 10);
    count = last >= first ? size_t(last - first + 1) : 0;
    i = SkipBlanks(s, close + 1);
    word = i;
    while (i < s.size() && IsWord(s[i])) ++i;
    if (!base::EqualNoCase(s.substr(word, i - word), "of")) return 0;
    i = SkipBlanks(s, i);
    word = i;
    while (i < s.size() && IsWord(s[i])) ++i;
    type = s.substr(word, i - word);
  }
  i = SkipBlanks(s, i);
  if (i >= s.size() || s[i] != '=') return 0;
  return count * SizeOf(type);
}

}  // namespace

size_t NearDataBytes(std::string_view s, bool pascal) {
  size_t total = 0;
  int braces = 0;  // C: the file's level is outside braces
  for (size_t i = 0; i < s.size();) {
    const char ch = s[i];
    const char next = i + 1 < s.size() ? s[i + 1] : '\0';
    if (pascal) {
      if (ch == '{') {
        size_t end = s.find('}', i);
        i = end == std::string_view::npos ? s.size() : end + 1;
      } else if (ch == '(' && next == '*') {
        size_t end = s.find("*)", i + 2);
        i = end == std::string_view::npos ? s.size() : end + 2;
      } else if (ch == '/' && next == '/') {
        size_t end = s.find('\n', i);
        i = end == std::string_view::npos ? s.size() : end;
      } else if (ch == '\'' || (ch == '#' && std::isdigit(static_cast<unsigned char>(next)))) {
        total += PascalConstant(s, i) + 1;
      } else if (ch == ':' && next != '=') {
        total += PascalTable(s, i);
        ++i;
      } else {
        ++i;
      }
      continue;
    }
    if (ch == '/' && next == '*') {
      size_t end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? s.size() : end + 2;
    } else if (ch == '/' && next == '/') {
      size_t end = s.find('\n', i);
      i = end == std::string_view::npos ? s.size() : end;
    } else if (ch == '#' && (i == 0 || s[i - 1] == '\n')) {  // a directive: no data
      size_t end = s.find('\n', i);
      i = end == std::string_view::npos ? s.size() : end;
    } else if (ch == '\'') {
      size_t end = s.find('\'', i + 1);
      i = end == std::string_view::npos ? s.size() : end + 1;
    } else if (ch == '"') {
      size_t bytes = CLiteral(s, i);
      for (size_t j = SkipBlanks(s, i); j < s.size() && s[j] == '"'; j = SkipBlanks(s, i)) {
        i = j;
        bytes += CLiteral(s, i);
      }
      total += bytes + 1;
    } else if (IsWord(ch)) {
      size_t j = i;
      while (j < s.size() && IsWord(s[j])) ++j;
      if (braces == 0 && (i == 0 || !IsWord(s[i - 1]))) total += CTable(s, s.substr(i, j - i), j);
      i = j;
    } else {
      if (ch == '{') ++braces;
      if (ch == '}') --braces;
      ++i;
    }
  }
  return total;
}

size_t DefinitionHeapSize(std::string_view def) {
  for (size_t start = 0; start < def.size();) {
    size_t end = def.find('\n', start);
    if (end == std::string_view::npos) end = def.size();
    std::string_view line = base::Trim(def.substr(start, end - start), " \t\r");
    if (base::StartsWithNoCase(line, "HEAPSIZE"))
      return std::strtoul(std::string(line.substr(8)).c_str(), nullptr, 10);
    start = end + 1;
  }
  return 0;
}
