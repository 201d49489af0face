#include "output/merge.h"

#include <dtl/dtl.hpp>
#include <unordered_map>
#include <vector>

namespace {

struct Line {
  std::string_view text;  // without its line end
  std::string_view end;   // "\r\n", "\n" or "" (the last line of a file without one)
};

std::vector<Line> SplitLines(std::string_view s) {
  std::vector<Line> lines;
  size_t begin = 0;
  while (begin < s.size()) {
    size_t nl = s.find('\n', begin);
    if (nl == std::string_view::npos) {
      lines.push_back({s.substr(begin), {}});
      break;
    }
    size_t textEnd = nl > begin && s[nl - 1] == '\r' ? nl - 1 : nl;
    lines.push_back({s.substr(begin, textEnd - begin), s.substr(textEnd, nl + 1 - textEnd)});
    begin = nl + 1;
  }
  return lines;
}

// The line end most of the lines have; `fallback` when none has one.
std::string_view UsualLineEnd(const std::vector<Line>& lines, std::string_view fallback) {
  size_t crlf = 0, lf = 0;
  for (const Line& l : lines)
    (l.end == "\r\n" ? crlf : l.end == "\n" ? lf : crlf) += !l.end.empty();
  if (crlf == 0 && lf == 0) return fallback;
  return crlf >= lf ? "\r\n" : "\n";
}

// Each distinct line text gets a number, so that the diff compares numbers, not texts.
class LineNumbers {
 public:
  std::vector<int> Of(const std::vector<Line>& lines) {
    std::vector<int> ids;
    ids.reserve(lines.size());
    for (const Line& l : lines)
      ids.push_back(ids_.try_emplace(l.text, int(ids_.size())).first->second);
    return ids;
  }

 private:
  std::unordered_map<std::string_view, int> ids_;
};

// For each line of `base`, the line of `other` it is kept as (a longest common subsequence),
// or -1.
std::vector<long long> MatchLines(const std::vector<int>& base, const std::vector<int>& other) {
  std::vector<long long> match(base.size(), -1);
  if (base.empty() || other.empty()) return match;
  dtl::Diff<int> diff(base, other);
  if (base.size() + other.size() > 100000) diff.enableHuge();
  diff.compose();
  size_t b = 0, o = 0;
  for (const auto& [element, info] : diff.getSes().getSequence()) {
    (void)element;
    if (info.type == dtl::SES_COMMON) {
      match[b++] = (long long)o++;
    } else if (info.type == dtl::SES_DELETE) {
      ++b;
    } else {
      ++o;
    }
  }
  return match;
}

// Writes the merged lines.
class MergedText {
 public:
  explicit MergedText(std::string_view lineEnd) : end_(lineEnd) {}
  // A line of the author's file, as written.
  void Yours(const Line& l) { Put(l.text, l.end); }
  // A line of Quillon's text (or a marker), ending as the author's lines do.
  void Theirs(const Line& l) { Put(l.text, l.end.empty() ? std::string_view() : end_); }
  void Marker(std::string_view text) { Put(text, end_); }
  std::string Take() { return std::move(text_); }

 private:
  void Put(std::string_view text, std::string_view end) {
    // A line without an end (a file's last one) gets one when more lines follow it.
    if (open_) text_ += end_;
    text_ += text;
    text_ += end;
    open_ = end.empty();
  }
  std::string_view end_;
  std::string text_;
  bool open_ = false;
};

bool SameLines(const std::vector<int>& a, size_t aFrom, size_t aTo, const std::vector<int>& b,
               size_t bFrom, size_t bTo) {
  if (aTo - aFrom != bTo - bFrom) return false;
  for (size_t i = 0; i < aTo - aFrom; ++i)
    if (a[aFrom + i] != b[bFrom + i]) return false;
  return true;
}

}  // namespace

MergeResult MergeThreeWays(std::string_view base, std::string_view yours, std::string_view theirs) {
  MergeResult result;
  if (base.size() > kMaxMergedTextSize || yours.size() > kMaxMergedTextSize ||
      theirs.size() > kMaxMergedTextSize)
    return result;
  std::vector<Line> o = SplitLines(base), a = SplitLines(yours), b = SplitLines(theirs);
  LineNumbers numbers;
  std::vector<int> oi = numbers.Of(o), ai = numbers.Of(a), bi = numbers.Of(b);
  std::vector<long long> ma = MatchLines(oi, ai), mb = MatchLines(oi, bi);

  MergedText out(UsualLineEnd(a, UsualLineEnd(o, "\r\n")));
  // One chunk between stable lines: base [i, oe), yours [x, ae), Quillon's [y, be).
  auto chunk = [&](size_t i, size_t oe, size_t x, size_t ae, size_t y, size_t be) {
    bool yoursChanged = !SameLines(oi, i, oe, ai, x, ae);
    bool theirsChanged = !SameLines(oi, i, oe, bi, y, be);
    if (!theirsChanged || (yoursChanged && SameLines(ai, x, ae, bi, y, be))) {
      for (size_t k = x; k < ae; ++k) out.Yours(a[k]);
    } else if (!yoursChanged) {
      for (size_t k = y; k < be; ++k) out.Theirs(b[k]);
    } else {
      out.Marker("<<<<<<< yours");
      for (size_t k = x; k < ae; ++k) out.Yours(a[k]);
      out.Marker("=======");
      for (size_t k = y; k < be; ++k) out.Theirs(b[k]);
      out.Marker(">>>>>>> Quillon");
      ++result.conflicts;
    }
  };

  size_t i = 0, x = 0, y = 0;
  while (true) {
    // Lines the three texts share where they stand: kept as the author has them.
    size_t k = 0;
    while (i + k < o.size() && ma[i + k] == (long long)(x + k) && mb[i + k] == (long long)(y + k))
      ++k;
    if (k > 0) {
      for (size_t n = 0; n < k; ++n) out.Yours(a[x + n]);
      i += k, x += k, y += k;
      continue;
    }
    // Up to the next base line both others kept, or to the ends.
    size_t next = i;
    while (next < o.size() && (ma[next] < 0 || mb[next] < 0)) ++next;
    if (next == o.size()) {
      chunk(i, o.size(), x, a.size(), y, b.size());
      break;
    }
    chunk(i, next, x, size_t(ma[next]), y, size_t(mb[next]));
    i = next, x = size_t(ma[next]), y = size_t(mb[next]);
  }
  result.merged = true;
  result.text = out.Take();
  return result;
}
