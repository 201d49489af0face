// Reading and writing the demo form file (form_file.h).
#include "form_file.h"

#include <cctype>

#include "base/strings.h"

namespace demo {
namespace {

// What a line of a form file may have around its words: a line may end in CR LF.
constexpr std::string_view kBlanks = base::kSpacesTabsAndReturns;

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsName(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!IsNameChar(c)) return false;
  return true;
}

// Splits a line into words at blanks; a quoted text is one word, quotes kept.
bool Words(const std::string& line, std::vector<std::string>* words) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    size_t start = i;
    if (line[i] == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) return false;  // the quote never closes
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
    } else
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    words->push_back(line.substr(start, i - start));
  }
  return true;
}

// A line of the file as a problem shows it: cut short, so that a huge line (a file of
// another kind) does not make a message taller than the screen.
std::string Echo(const std::string& line) {
  constexpr size_t kMost = 80;
  return line.size() <= kMost ? line : line.substr(0, kMost) + "...";
}

// The next line of `text` from `at`: CR LF, LF and a lone CR each end a line.
bool NextLine(const std::string& text, size_t* at, std::string* line) {
  if (*at >= text.size()) return false;
  size_t end = text.find_first_of("\r\n", *at);
  if (end == std::string::npos) end = text.size();
  line->assign(text, *at, end - *at);
  *at = end;
  if (*at < text.size() && text[*at] == '\r') ++*at;
  if (*at < text.size() && text[*at] == '\n' && (end == *at || text[*at - 1] == '\r')) ++*at;
  return true;
}

}  // namespace

bool SameName(const std::string& a, const std::string& b) { return base::EqualNoCase(a, b); }

std::string QuoteText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

bool UnquoteText(const std::string& value, std::string* text) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return false;
  std::string out;
  for (size_t i = 1; i + 1 < value.size(); ++i) {
    if (value[i] == '"') {
      if (i + 2 >= value.size() || value[i + 1] != '"') return false;
      ++i;
    }
    out += value[i];
  }
  *text = out;
  return true;
}

FormDocument ParseForm(const std::string& text, std::vector<FormProblem>* problems) {
  FormDocument form;
  auto problem = [&](int line, const std::string& what) {
    if (problems) problems->push_back({line, what});
  };
  size_t at = 0;
  std::string raw;
  int number = 0;
  FormControl* open = nullptr;  // the Begin block being read
  bool skipping = false;        // inside a Begin block that could not be read
  while (NextLine(text, &at, &raw)) {
    ++number;
    std::string line = base::Trim(raw, kBlanks);
    if (line.empty() || line[0] == '\'') continue;
    if (line.find('\0') != std::string::npos) {
      problem(number, "the line holds characters a form file does not");
      continue;
    }
    std::vector<std::string> words;
    if (!Words(line, &words)) {
      problem(number, "a quoted text is not closed: " + Echo(line));
      continue;
    }
    const std::string& key = words[0];
    if (open || skipping) {
      if (SameName(key, "End") && words.size() == 1) {
        open = nullptr;
        skipping = false;
        continue;
      }
      if (skipping) continue;
      size_t eq = line.find('=');
      std::string name = eq == std::string::npos ? "" : base::Trim(line.substr(0, eq), kBlanks);
      std::string value = eq == std::string::npos ? "" : base::Trim(line.substr(eq + 1), kBlanks);
      if (!IsName(name) || value.empty()) {
        problem(number, "not a property setting (Name = value): " + Echo(line));
        continue;
      }
      open->properties.push_back({name, value, number});
      continue;
    }
    if (SameName(key, "Library")) {
      std::string path;
      if (words.size() == 2 && UnquoteText(words[1], &path) && !path.empty()) {
        form.libraries.push_back(path);
        form.libraryLines.push_back(number);
      } else if (words.size() == 2 && words[1][0] != '"') {
        form.libraries.push_back(words[1]);
        form.libraryLines.push_back(number);
      } else
        problem(number, "a Library line names one file: " + Echo(line));
    } else if (SameName(key, "Begin")) {
      if (words.size() == 3 && IsName(words[1]) && IsName(words[2])) {
        form.controls.push_back({words[1], words[2], {}, number});
        open = &form.controls.back();
      } else {
        problem(number, "a Begin line names a control class and an instance: " + Echo(line));
        skipping = true;
      }
    } else if (SameName(key, "On")) {
      if (words.size() == 6 && SameName(words[3], "Toggle") && IsName(words[1]) &&
          IsName(words[2]) && IsName(words[4]) && IsName(words[5]))
        form.actions.push_back({words[1], words[2], words[4], words[5], number});
      else
        problem(number, "an On line reads On <instance> <event> Toggle <instance> <property>: " +
                            Echo(line));
    } else if (SameName(key, "Log")) {
      if (words.size() == 4 && SameName(words[1], "Off") && IsName(words[2]) && IsName(words[3]))
        form.logOff.push_back(words[2] + "." + words[3]);
      else if (words.size() == 2 && SameName(words[1], "Times"))
        form.logTimes = true;
      else
        problem(number, "a Log line reads Log Off <class> <event>, or Log Times: " + Echo(line));
    } else if (SameName(key, "End"))
      problem(number, "End without Begin");
    else
      problem(number, "not a line of a form file: " + Echo(line));
  }
  if (open || skipping) problem(number, "the last Begin block has no End");
  return form;
}

std::string WriteForm(const FormDocument& form) {
  std::string out = "' Quillon Demo form\r\n";
  for (const std::string& lib : form.libraries) out += "Library " + QuoteText(lib) + "\r\n";
  for (const FormControl& c : form.controls) {
    out += "Begin " + c.className + " " + c.name + "\r\n";
    for (const FormProperty& p : c.properties) out += "    " + p.name + " = " + p.value + "\r\n";
    out += "End\r\n";
  }
  for (const FormAction& a : form.actions)
    out += "On " + a.source + " " + a.event + " Toggle " + a.target + " " + a.property + "\r\n";
  for (const std::string& off : form.logOff) {
    size_t dot = off.find('.');
    if (dot != std::string::npos)
      out += "Log Off " + off.substr(0, dot) + " " + off.substr(dot + 1) + "\r\n";
  }
  if (form.logTimes) out += "Log Times\r\n";
  return out;
}

}  // namespace demo
