#include "generation/pascal_fold.h"

#include <algorithm>
#include <vector>

#include "base/strings.h"

namespace {

// A continuation line starts after this many blanks.
constexpr std::string_view kContinuation = "        ";

enum class Where : char { Code, Quoted, Comment };

// Where each place p of a line (before character p; p = 0 .. size) lies. A doubled
// apostrophe inside quoted text counts as closing and reopening it, so the place between the
// two is "code"; no break can fall there, since neither of its neighbours is a break
// character.
std::vector<Where> Classify(std::string_view line) {
  std::vector<Where> at(line.size() + 1);
  Where w = Where::Code;
  for (size_t i = 0; i < line.size(); ++i) {
    at[i] = w;
    char ch = line[i];
    if (w == Where::Code) {
      if (ch == '\'')
        w = Where::Quoted;
      else if (ch == '{')
        w = Where::Comment;
    } else if (w == Where::Quoted) {
      if (ch == '\'') w = Where::Code;
    } else if (ch == '}') {
      w = Where::Code;
    }
  }
  at[line.size()] = w;
  return at;
}

// One fold of a line that is too long: the first line into `out` (without its line end) and
// the rest, to be folded again, into `rest`. False when the line has no place to break.
bool FoldOnce(std::string_view line, std::string& out, std::string& rest) {
  const std::vector<Where> at = Classify(line);

  // A break between tokens: after a "+", "," or ";", or before a blank. The first part must
  // keep something besides blanks, so every fold moves text on and folding ends.
  for (size_t p = line.size() - 1; p >= 1; --p) {
    if (at[p] != Where::Code) continue;
    char before = line[p - 1];
    if (line[p] != ' ' && before != '+' && before != ',' && before != ';') continue;
    std::string_view first = base::TrimEnd(line.substr(0, p), base::kSpaces);
    if (first.size() > kMaxPascalLine || first.empty()) continue;
    out.append(first);
    std::string_view tail = base::TrimStart(line.substr(p), base::kSpaces);
    rest = tail.empty() ? std::string() : std::string(kContinuation) + std::string(tail);
    return true;
  }

  // A quoted text that does not fit: close it, join with +, and reopen it on the next line.
  // The cut never falls next to an apostrophe, so a doubled one stays whole and no empty
  // text is made.
  for (size_t q = std::min<size_t>(kMaxPascalLine - 2, line.size() - 1); q >= 1; --q) {
    if (at[q] != Where::Quoted || line[q - 1] == '\'' || line[q] == '\'') continue;
    out.append(line.substr(0, q));
    out.append("'+");
    rest = std::string(kContinuation) + "'" + std::string(line.substr(q));
    return true;
  }
  return false;
}

void FoldLine(std::string_view line, std::string& out) {
  std::string current(line);
  while (current.size() > kMaxPascalLine) {
    std::string rest;
    if (!FoldOnce(current, out, rest)) break;  // no place to break: left as it is
    if (rest.empty()) return;
    out.append("\r\n");
    current = std::move(rest);
  }
  out.append(current);
}

}  // namespace

std::string FoldPascalLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      FoldLine(text.substr(start), out);
      break;
    }
    FoldLine(text.substr(start, end - start), out);
    out.append("\r\n");
    start = end + 2;
  }
  return out;
}
