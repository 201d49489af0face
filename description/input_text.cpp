#include "description/input_text.h"

#include <cstdio>

namespace {

// Unicode code points of the bytes 0x80-0x9f of code page 1252 (0 where the byte is unused);
// 0xa0-0xff are the same code points as the bytes.
constexpr char32_t kWindows1252High[32] = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

// The code point at text[i] and its length in bytes; length 0 for a byte that does not start
// a well-formed sequence (overlong forms, surrogates and values past U+10FFFF included).
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp) {
  unsigned char c = text[i];
  size_t n;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  if ((c & 0xe0) == 0xc0) {
    cp = c & 0x1f;
    n = 2;
  } else if ((c & 0xf0) == 0xe0) {
    cp = c & 0x0f;
    n = 3;
  } else if ((c & 0xf8) == 0xf0) {
    cp = c & 0x07;
    n = 4;
  } else
    return 0;
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    unsigned char cc = text[i + k];
    if ((cc & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3f);
  }
  static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  return n;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xc0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += char(0xe0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3f));
    out += char(0x80 | (cp & 0x3f));
  } else {
    out += char(0xf0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3f));
    out += char(0x80 | ((cp >> 6) & 0x3f));
    out += char(0x80 | (cp & 0x3f));
  }
}

// Characters a terminal would act on rather than show, or that reorder what follows.
bool NeedsEscape(char32_t cp) {
  return cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp <= 0x9f) || (cp >= 0x202a && cp <= 0x202e) ||
         (cp >= 0x2066 && cp <= 0x2069) || cp == 0x2028 || cp == 0x2029 || cp == 0xfeff;
}

void AppendEscape(std::string& out, char32_t cp) {
  char hex[12];
  switch (cp) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
  }
  std::snprintf(hex, sizeof hex, cp < 0x80 ? "\\x%02x" : "\\u%04x", unsigned(cp));
  out += hex;
}

}  // namespace

bool Utf8ToWindows1252(std::string_view in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size();) {
    char32_t cp;
    size_t n = DecodeUtf8(in, i, cp);
    if (n == 0) return false;
    i += n;
    if (cp < 0x80 || (cp >= 0xa0 && cp <= 0xff)) {
      out += char(cp);
      continue;
    }
    int byte = -1;
    for (int k = 0; k < 32; ++k)
      if (kWindows1252High[k] == cp) byte = 0x80 + k;
    if (byte < 0) return false;
    out += char(byte);
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (char ch : in) {
    auto c = static_cast<unsigned char>(ch);
    char32_t cp = c;
    if (c >= 0x80 && c < 0xa0)
      cp = kWindows1252High[c - 0x80] ? kWindows1252High[c - 0x80] : 0xfffd;
    AppendUtf8(out, cp);
  }
  return out;
}

namespace {

std::string Echo(std::string_view utf8, size_t limit) {
  std::string out = "\"";
  size_t shown = 0, i = 0;
  for (; i < utf8.size() && shown < limit; ++shown) {
    char32_t cp;
    size_t n = DecodeUtf8(utf8, i, cp);
    if (n == 0) {  // a byte that is no UTF-8: shown as the byte it is
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", unsigned(static_cast<unsigned char>(utf8[i])));
      out += hex;
      ++i;
      continue;
    }
    if (NeedsEscape(cp))
      AppendEscape(out, cp);
    else
      out.append(utf8.substr(i, n));
    i += n;
  }
  if (i < utf8.size()) out += "...";
  out += '"';
  return out;
}

bool Printable(std::string_view text) {
  for (char ch : text)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f || ch == '"') return false;
  return true;
}

}  // namespace

std::string EchoText(std::string_view utf8) { return Echo(utf8, kEchoLength); }

std::string EchoPath(std::string_view path) {
  // The C1 controls and the direction overrides are UTF-8 sequences: a path with any byte
  // above 0x7f is shown escaped too, unless it is plain UTF-8 without them.
  if (Printable(path) && Echo(path, path.size()) == "\"" + std::string(path) + "\"")
    return std::string(path);
  return Echo(path, path.size());
}

std::string EchoKey(std::string_view utf8) {
  bool plain = !utf8.empty() && utf8.size() <= kEchoLength;
  for (char ch : utf8) plain = plain && ch >= 0x20 && ch < 0x7f && ch != '"';
  return plain ? std::string(utf8) : EchoText(utf8);
}

std::string BytesToLatin1Utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (unsigned char c : bytes) AppendUtf8(out, c);
  return out;
}

bool Latin1Utf8ToBytes(std::string_view utf8, std::string& bytes) {
  bytes.clear();
  bytes.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    size_t n = DecodeUtf8(utf8, i, cp);
    if (n == 0 || cp > 0xff) return false;
    bytes += char(cp);
    i += n;
  }
  return true;
}
