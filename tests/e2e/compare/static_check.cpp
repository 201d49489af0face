#include "tests/e2e/compare/static_check.h"

#include <cctype>

#include <unordered_set>

#include "base/strings.h"
#include "generation/near_data.h"
#include "model/compiler_names.h"
#include "model/identifiers.h"
#include "model/validation.h"

namespace {

constexpr size_t kMaxLine = 127;
constexpr size_t kMaxStringConstant = 255;

std::string Shorten(std::string_view s) {
  return s.size() > 60 ? std::string(s.substr(0, 57)) + "..." : std::string(s);
}

int LineOf(std::string_view text, size_t at) {
  int line = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

void LongLines(std::string_view name, std::string_view text, std::vector<std::string>& out) {
  size_t start = 0;
  int line = 1;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t length = end - start;
    if (length > 0 && text[end - 1] == '\r') --length;
    if (length > kMaxLine)
      out.push_back(std::string(name) + ": line " + std::to_string(line) + " holds " +
                    std::to_string(length) + " characters: " + Shorten(text.substr(start, length)));
    start = end + 1;
    ++line;
  }
}

size_t SkipBlanks(std::string_view t, size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\r' || t[i] == '\n' || t[i] == '\t')) ++i;
  return i;
}

// The length of the string constant that starts at i (a quoted text or a #n character) and
// goes on through + to more of them: 'a'+#0+'b' is one constant of three characters. `end`
// is where it stops.
size_t StringConstantLength(std::string_view t, size_t i, size_t& end) {
  size_t length = 0;
  for (;;) {
    if (t[i] == '\'') {
      for (++i; i < t.size(); ++i) {
        if (t[i] != '\'') {
          ++length;
        } else if (i + 1 < t.size() && t[i + 1] == '\'') {
          ++length;
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {  // #n
      ++i;
      while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
      ++length;
    }
    end = i;
    size_t plus = SkipBlanks(t, i);
    if (plus >= t.size() || t[plus] != '+') return length;
    size_t next = SkipBlanks(t, plus + 1);
    if (next >= t.size() || (t[next] != '\'' && t[next] != '#')) return length;
    i = next;
  }
}

void LongStringConstants(std::string_view name, std::string_view t, std::vector<std::string>& out) {
  for (size_t i = 0; i < t.size();) {
    if (t[i] == '{') {  // a comment
      size_t close = t.find('}', i);
      i = close == std::string_view::npos ? t.size() : close + 1;
      continue;
    }
    if (t[i] != '\'' && t[i] != '#') {
      ++i;
      continue;
    }
    size_t end = i;
    size_t length = StringConstantLength(t, i, end);
    if (length > kMaxStringConstant)
      out.push_back(std::string(name) + ": line " + std::to_string(LineOf(t, i)) +
                    ": a string constant of " + std::to_string(length) +
                    " characters: " + Shorten(t.substr(i, end - i)));
    i = end;
  }
}

void Trigraphs(std::string_view name, std::string_view t, std::vector<std::string>& out) {
  for (size_t at = t.find("??"); at != std::string_view::npos; at = t.find("??", at + 1)) {
    if (at + 2 < t.size() &&
        std::string_view("=/'()!<>-").find(t[at + 2]) != std::string_view::npos)
      out.push_back(std::string(name) + ": line " + std::to_string(LineOf(t, at)) +
                    ": the trigraph " + std::string(t.substr(at, 3)));
  }
}

// An identifier that is a keyword of the compiler beyond the reserved words every name is
// kept from (the 16-bit compilers' _seg, fortran, _AX, ..., GNU C's typeof, Free Pascal's
// operator) stands where a name should: the compiler would read it as that keyword. And in C
// a struct field named like a macro of the headers is replaced by it.
void Keywords(std::string_view name, std::string_view t, CompilerKind compiler,
              std::vector<std::string>& out) {
  const bool pascal = IsPascalFamily(compiler);
  for (const std::string& word : SourceIdentifiers(t, pascal))
    if (IsCompilerKeyword(compiler, word) && !IsReservedWord(word))
      out.push_back(std::string(name) + ": the keyword " + word + " stands as an identifier");
  if (pascal) return;
  std::unordered_set<std::string> seen;
  for (const IdentifierPlace& place : SourceIdentifierPlaces(t, false))
    if (place.field && IsHeaderMacro(place.word) && seen.insert(place.word).second)
      out.push_back(std::string(name) + ": the field " + place.word + " is a macro of the headers");
}

}  // namespace

std::vector<std::string> NearDataFindings(std::string_view source, std::string_view def,
                                          CompilerKind compiler) {
  const size_t bytes = NearDataBytes(source, IsPascalFamily(compiler)) + DefinitionHeapSize(def);
  if (bytes <= kMaxNearData) return {};
  return {"near data of " + std::to_string(bytes) + " bytes at 16-bit sizes, more than " +
          std::to_string(kMaxNearData)};
}

std::vector<std::string> StaticFindings(std::string_view name, std::string_view source,
                                        CompilerKind compiler) {
  std::vector<std::string> out;
  if (IsPascalFamily(compiler)) {
    LongLines(name, source, out);
    LongStringConstants(name, source, out);
  } else {
    Trigraphs(name, source, out);
  }
  Keywords(name, source, compiler, out);
  if (std::optional<IdentifierClash> clash = FindIdentifierClash(source, compiler))
    out.push_back(std::string(name) + ": " + clash->first + " and " + clash->second +
                  " agree in their first " + std::to_string(SignificantIdentifierLength(compiler)) +
                  " characters");
  return out;
}
