#include "model/validation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <iterator>

#include "base/strings.h"
#include "model/choice_list.h"
#include "model/model.h"
#include "texts/template_bank.h"

namespace {

// Tables laid out by hand.
// clang-format off
constexpr std::array kCWords = {
    "auto",     "break",    "case",     "char",   "const",    "continue", "default",  "do",
    "double",   "else",     "enum",     "extern", "float",    "for",      "goto",     "if",
    "inline",   "int",      "long",     "register", "restrict", "return", "short",    "signed",
    "sizeof",   "static",   "struct",   "switch", "typedef",  "union",    "unsigned", "void",
    "volatile", "while",    "_Bool",    "_Complex", "_Imaginary",
    // the 16-bit compilers' own keywords, which generated C may meet
    "far",      "near",     "huge",     "pascal", "cdecl",    "_export",  "asm",      "interrupt",
};
// clang-format on

// Tables laid out by hand.
// clang-format off
constexpr std::array kPascalWords = {
    "and",        "array",     "as",           "asm",       "begin",     "case",     "class",
    "const",      "constructor", "destructor", "div",       "do",        "downto",   "else",
    "end",        "except",    "exports",      "file",      "finalization", "finally", "for",
    "function",   "goto",      "if",           "implementation", "in",   "inherited", "initialization",
    "inline",     "interface", "is",           "label",     "library",   "mod",      "nil",
    "not",        "object",    "of",           "or",        "packed",   "procedure",
    "program",    "property",  "raise",        "record",    "repeat",    "set",      "shl",
    "shr",        "string",    "then",         "to",        "try",       "type",     "unit",
    "until",      "uses",      "var",          "while",     "with",      "xor",
};
// clang-format on

bool IsIdentifier(std::string_view s, size_t maxLength) {
  if (s.empty() || s.size() > maxLength) return false;
  auto head = static_cast<unsigned char>(s[0]);
  if (!std::isalpha(head) && head != '_') return false;
  return std::all_of(s.begin(), s.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c < 0x80 && (std::isalnum(c) || c == '_');
  });
}

}  // namespace

bool IsReservedWord(std::string_view name) {
  for (const char* w : kCWords)
    if (name == w) return true;
  for (const char* w : kPascalWords)
    if (EqualNoCase(name, w)) return true;
  return false;
}

Refusal CheckName(std::string_view name) {
  if (!IsIdentifier(name, kMaxNameLength)) return {5030, std::string(name)};
  if (IsReservedWord(name)) return {5033, std::string(name)};
  return {};
}

// What the control's name becomes in the generated source (T<name> and P<name> in Pascal,
// <name>, LP<name> and tag<name> in C, ...) and what that meets there depends on the
// compiler: the generation floor computes it from the generated text (FindNameClashes).
Refusal CheckControlName(std::string_view name) { return CheckName(name); }

Refusal CheckFileName(std::string_view name) {
  if (!IsIdentifier(name, kMaxFileNameLength)) return {5031, std::string(name)};
  if (IsReservedWord(name)) return {5033, std::string(name)};
  if (IsDeviceName(name)) return {5060, std::string(name)};
  // The library would share its name with a unit it uses, F.h would be vbapi.h itself, and
  // F.bmp would be one of the toolbox bitmaps Save copies under their own names (the help
  // bitmap written over bmp8001.bmp, say): every file of a save has a name of its own, on a
  // disk that tells no case apart too.
  for (const char* taken : {"VBApi", "WinTypes", "WinProcs", "Messages", "System", "bmp8000",
                            "bmp8001", "bmp8003", "bmp8006"})
    if (EqualNoCase(name, taken)) return {5041, std::string(name)};
  return {};
}

Refusal CheckSubdirectory(std::string_view name) {
  bool ok =
      name.size() <= kMaxSubdirectoryLength && std::all_of(name.begin(), name.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return c < 0x80 && (std::isalnum(c) || c == '_' || c == '-');
      });
  if (!ok) return {5032, std::string(name)};
  // Windows makes no folder of a device's name, and the files would go into the device.
  if (IsDeviceName(name)) return {5060, std::string(name)};
  return {};
}

std::string BuildProjectDirectory(std::string_view directory, std::string_view subdirectory) {
  std::string path(directory);
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  if (path.size() > 3 && !subdirectory.empty()) path += '\\';
  path += subdirectory;
  return path;
}

Refusal CheckPathLength(std::string_view path) {
  return path.size() <= kMaxPathLength ? Refusal{} : Refusal{5037, std::string(path)};
}

Refusal CheckEnumItemCount(size_t count) {
  return count <= kMaxEnumItems ? Refusal{} : Refusal{5034, {}};
}

Refusal CheckEnumItemEntry(std::string_view entry) {
  if (entry.size() > kMaxEnumItemLength) return {5035, std::string(entry)};
  // A line end or a NUL inside a value would break the string literal it is written into
  // (and a NUL ends the list early); tabs and other control characters have no place there.
  for (char ch : entry)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return {5040, std::string(entry)};
  return {};
}

std::string RefusalText(const Refusal& refusal) {
  return FormatMessageText(refusal.message, refusal.subject, refusal.other, refusal.third);
}

size_t EnumListLength(const std::vector<std::string>& entries) {
  size_t length = 1;  // the closing zero
  for (const std::string& entry : entries) length += entry.size() + 1;
  return length;
}

Refusal CheckEnumListLength(const std::vector<std::string>& entries) {
  size_t length = 1;
  for (const std::string& entry : entries) {
    length += entry.size() + 1;
    if (length > kMaxEnumListLength) return {5050, entry};
  }
  return {};
}

Refusal CheckEnumListEntry(const std::vector<std::string>& entries, size_t index,
                           std::string_view entry) {
  size_t length = EnumListLength(entries) + entry.size() + 1;
  if (index < entries.size()) length -= entries[index].size() + 1;
  return length <= kMaxEnumListLength ? Refusal{} : Refusal{5050, std::string(entry)};
}

Refusal ParseEventParameters(std::string_view text, std::vector<EventParameter>& out) {
  out.clear();
  if (text.empty()) return {};
  // The text is written as typed into a string of the source and a line of the help topic:
  // a line end would break both, a tab or other control character has no place there.
  for (char ch : text)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return {5128, std::string(text)};
  static constexpr std::pair<const char*, const char*> kTypes[] = {
      {"Integer", "ET_I2"}, {"Long", "ET_I4"},     {"Single", "ET_R4"},
      {"Double", "ET_R8"},  {"Currency", "ET_CY"}, {"String", "ET_SD"},
  };
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string_view part =
        text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    std::string_view p = base::Trim(part, base::kSpacesAndTabs);
    Refusal bad{5036, std::string(p.empty() ? part : p)};

    // Words separated by blanks: [ByVal] name As type
    std::vector<std::string_view> words;
    for (size_t i = 0; i < p.size();) {
      while (i < p.size() && (p[i] == ' ' || p[i] == '\t')) ++i;
      size_t j = i;
      while (j < p.size() && p[j] != ' ' && p[j] != '\t') ++j;
      if (j > i) words.push_back(p.substr(i, j - i));
      i = j;
    }
    EventParameter param;
    if (!words.empty() && EqualNoCase(words[0], "ByVal")) {
      param.ByVal = true;
      words.erase(words.begin());
    }
    if (words.size() != 3 || !EqualNoCase(words[1], "As") ||
        !IsIdentifier(words[0], kMaxNameLength))
      return bad;
    param.Name = std::string(words[0]);
    for (auto [word, code] : kTypes)
      if (EqualNoCase(words[2], word)) {
        param.Type = std::string(words[2]);
        param.TypeCode = code;
      }
    if (param.TypeCode.empty()) return bad;
    out.push_back(std::move(param));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return {};
}

bool IsDeviceName(std::string_view name) {
  for (const char* device : {"CON", "NUL", "AUX", "PRN", "CLOCK$"})
    if (EqualNoCase(name, device)) return true;
  if (name.size() == 4 &&
      (base::StartsWithNoCase(name, "COM") || base::StartsWithNoCase(name, "LPT")))
    return name[3] >= '1' && name[3] <= '9';
  return false;
}

Refusal CheckProjectDirectoryCharacters(std::string_view path) {
  for (char ch : path)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return {5061, std::string(path)};
  // A brace opens or closes a group of F.rtf; in F.mak '#' starts a comment, '$' a macro and
  // '^' escapes the next character, so the path that reached the file would not be the
  // project's. Windows refuses the rest in any path.
  for (char ch : path)
    if (std::strchr("{}#$^\"<>|?*", ch) && ch != '\0')
      return {5210, std::string(1, ch), std::string(path)};
  return {};
}

Refusal CheckProjectDirectory(std::string_view path) {
  if (Refusal r = CheckPathLength(path)) return r;
  return CheckProjectDirectoryCharacters(path);
}

// The model keeps the default property and event in a byte each. Property position k is
// written as k + 3 (CTLNAME, HWND, INDEX and About come first), event position k as k - 1;
// -1, 0 and a position past the end of its list are written as 0 and always fit.
long long MaxDefaultPropertyPosition(long long count) { return std::min(count, 252LL); }
long long MaxDefaultEventPosition(long long count) { return std::min(count, 256LL); }

Refusal CheckControlNumbers(const ControlRecord& c) {
  auto field = [](const char* name, long long value) {
    return Refusal{5062, std::string(name) + " " + std::to_string(value)};
  };
  auto fits = [](long long position, long long count, long long max) {
    return position < 1 || position > count || position <= max;
  };
  if (c.DefaultWidth < 0) return field("DefaultWidth", c.DefaultWidth);
  if (c.DefaultHeight < 0) return field("DefaultHeight", c.DefaultHeight);
  long long properties = c.SelectedPropertyList.Count(), events = c.EventList.SelectedCount();
  if (c.DefaultPropertyIndex < -1 ||
      !fits(c.DefaultPropertyIndex, properties, MaxDefaultPropertyPosition(properties)))
    return field("DefaultPropertyIndex", c.DefaultPropertyIndex);
  if (c.DefaultEventIndex < -1 ||
      !fits(c.DefaultEventIndex, events, MaxDefaultEventPosition(events)))
    return field("DefaultEventIndex", c.DefaultEventIndex);
  return {};
}
