// quillon-texts: turns the numbered text files of resources/texts into the two forms the
// programs carry: a C++ table for the portable core and a STRINGTABLE for QUILLON.EXE.
//
//   quillon-texts OUT.inc OUT.rc FILE...
//
// A text file holds one text a line:   NUMBER "TEXT"
// The text is everything between the first and the last double quote of the line, taken
// byte for byte (inner quotes and outer blanks included); nothing is escaped. Blank lines and
// lines starting with # are comments. A number given twice, or a malformed line, is an error.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "base/strings.h"

namespace {

struct Source {
  std::string file;
  int line = 0;
};

std::string CppLiteral(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c == '?') {
      out += "\\?";  // no trigraphs, whatever the compiler's settings
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + '"';
}

std::string RcLiteral(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"')
      out += "\"\"";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out + '"';
}

bool ReadTexts(const std::string& file, std::map<int, std::string>& texts,
               std::map<int, Source>& where) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << file << ": cannot be read\n";
    return false;
  }
  std::string line;
  int number = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    auto fail = [&](const std::string& why) {
      std::cerr << file << ":" << number << ": " << why << "\n";
      ok = false;
    };
    size_t open = line.find('"');
    size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) {
      fail("expected NUMBER \"TEXT\"");
      continue;
    }
    const std::string digits =
        base::TrimEnd(line.substr(start, open - start), base::kSpacesAndTabs);
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      fail("the line does not start with a text number");
      continue;
    }
    if (line.find_first_not_of(" \t", close + 1) != std::string::npos) {
      fail("text after the closing quote");
      continue;
    }
    int id = std::stoi(digits);
    std::string text = line.substr(open + 1, close - open - 1);
    for (unsigned char c : text)
      if (c < 0x20 || c >= 0x7f) {
        fail("texts are printable ASCII (no tabs, no line ends)");
        break;
      }
    if (text.size() > 255) fail("a text holds at most 255 characters");
    if (auto it = where.find(id); it != where.end()) {
      fail("text " + digits + " is already given at " + it->second.file + ":" +
           std::to_string(it->second.line));
      continue;
    }
    texts[id] = text;
    where[id] = {file, number};
  }
  return ok;
}

bool WriteIfChanged(const std::string& path, const std::string& content) {
  std::ifstream old(path, std::ios::binary);
  if (old) {
    std::stringstream s;
    s << old.rdbuf();
    if (s.str() == content) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: quillon-texts OUT.inc OUT.rc FILE...\n";
    return 2;
  }
  std::map<int, std::string> texts;
  std::map<int, Source> where;
  bool ok = true;
  for (int i = 3; i < argc; ++i) ok = ReadTexts(argv[i], texts, where) && ok;
  if (!ok) return 1;

  std::string inc = "// Made by quillon-texts from resources/texts; edit those files instead.\n";
  std::string rc =
      "// Made by quillon-texts from resources/texts; edit those files instead.\n"
      "#pragma code_page(1252)\nSTRINGTABLE\nBEGIN\n";
  for (const auto& [id, text] : texts) {
    inc += "{" + std::to_string(id) + ", " + CppLiteral(text) + "},\n";
    rc += "  " + std::to_string(id) + ", " + RcLiteral(text) + "\n";
  }
  rc += "END\n";
  if (!WriteIfChanged(argv[1], inc) || !WriteIfChanged(argv[2], rc)) {
    std::cerr << "quillon-texts: cannot write the outputs\n";
    return 1;
  }
  return 0;
}
