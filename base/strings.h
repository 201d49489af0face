// Text helpers of the portable floor: trimming, case folding and comparing without regard to
// case.
//
// The program keeps its texts in the Windows code page (1252). Case is folded for ASCII
// letters only, byte for byte, as the compilers and file names of the generated projects
// tell case apart: every other byte (the accented letters of the code page included) stays
// as it is and compares by its unsigned value. This is what std::tolower and std::toupper do
// in the "C" locale, without depending on which locale is set.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// ---- Trimming ---------------------------------------------------------------------------------

// The blanks a trim strips. Formats differ in what they allow around a word, and each reader
// names its own set.
inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kSpacesAndTabs = " \t";
inline constexpr std::string_view kSpacesTabsAndReturns = " \t\r";
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";  // std::isspace in "C"

inline std::string_view TrimStart(std::string_view s, std::string_view blanks) {
  const size_t b = s.find_first_not_of(blanks);
  return b == std::string_view::npos ? std::string_view() : s.substr(b);
}

inline std::string_view TrimEnd(std::string_view s, std::string_view blanks) {
  const size_t e = s.find_last_not_of(blanks);
  return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

// `s` without the blanks at either end; empty when it holds nothing else.
inline std::string_view Trim(std::string_view s, std::string_view blanks) {
  return TrimEnd(TrimStart(s, blanks), blanks);
}

// An owned text trims to an owned copy, so the result never outlives the text it came from
// (a trimmed substr() stays valid); a literal trims to a view of itself.
inline std::string TrimStart(const std::string& s, std::string_view blanks) {
  return std::string(TrimStart(std::string_view(s), blanks));
}
inline std::string TrimEnd(const std::string& s, std::string_view blanks) {
  return std::string(TrimEnd(std::string_view(s), blanks));
}
inline std::string Trim(const std::string& s, std::string_view blanks) {
  return std::string(Trim(std::string_view(s), blanks));
}
inline std::string_view TrimStart(const char* s, std::string_view blanks) {
  return TrimStart(std::string_view(s), blanks);
}
inline std::string_view TrimEnd(const char* s, std::string_view blanks) {
  return TrimEnd(std::string_view(s), blanks);
}
inline std::string_view Trim(const char* s, std::string_view blanks) {
  return Trim(std::string_view(s), blanks);
}

// ---- ASCII case -------------------------------------------------------------------------------

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

inline std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

inline std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

// Order without regard to case: byte by byte, each folded to lower case, then the shorter
// first. Folding to lower (not upper) decides where [ \ ] ^ _ ` fall among the letters:
// after them. Negative, zero or positive.
inline int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

inline bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

inline bool LessNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) < 0; }

inline bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}

}  // namespace base
