#include "help/compiler/phrases.h"

#include <algorithm>

#include "help/compiler/bytes.h"
#include "help/compiler/lz77.h"

namespace hc {
namespace {

constexpr size_t kMostPhrases = (0x1000 - 0x100) / 2;  // first code byte 1 to 15
constexpr size_t kMostBytes = 0xFFFF;                  // offsets are 16-bit
constexpr size_t kShortest = 3;                        // shorter words save nothing

bool Separator(char c) { return c == ' ' || c == '\0'; }

// Calls f(begin, end) for every word: a run of bytes between blanks and NULs.
template <typename F>
void Words(const std::string& text, F f) {
  for (size_t i = 0; i < text.size();) {
    if (Separator(text[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && !Separator(text[j])) ++j;
    f(i, j);
    i = j;
  }
}

}  // namespace

Phrases Phrases::Choose(const std::vector<std::string>& texts) {
  std::unordered_map<std::string, size_t> counts;
  for (const std::string& t : texts)
    Words(t, [&](size_t b, size_t e) {
      if (e - b >= kShortest) ++counts[t.substr(b, e - b)];
    });
  struct Candidate {
    std::string word;
    long saving;
  };
  std::vector<Candidate> candidates;
  for (const auto& [word, n] : counts) {
    // Each use saves the word less its two-byte code; the table costs the word and an offset.
    const long saving = long(n) * (long(word.size()) - 2) - long(word.size()) - 2;
    if (saving > 0) candidates.push_back({word, saving});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.saving != b.saving ? a.saving > b.saving : a.word < b.word;
  });
  Phrases p;
  size_t bytes = 2;
  for (const Candidate& c : candidates) {
    if (p.phrases_.size() == kMostPhrases || bytes + c.word.size() + 2 > kMostBytes) break;
    bytes += c.word.size() + 2;
    p.number_[c.word] = unsigned(p.phrases_.size());
    p.phrases_.push_back(c.word);
  }
  return p;
}

std::string Phrases::Encode(const std::string& text) const {
  if (std::any_of(text.begin(), text.end(), [](char c) { return c >= 1 && c <= 15; })) return text;
  std::string out;
  size_t copied = 0;
  Words(text, [&](size_t b, size_t e) {
    auto it = number_.find(text.substr(b, e - b));
    if (it == number_.end()) return;
    out.append(text, copied, b - copied);
    unsigned code = 0x100 + 2 * it->second;
    if (e < text.size() && text[e] == ' ') ++code, ++e;
    out += char(code >> 8);
    out += char(code & 0xFF);
    copied = e;
  });
  out.append(text, copied, std::string::npos);
  return out;
}

std::vector<uint8_t> Phrases::File() const {
  std::string all;
  Bytes b;
  b.U16(unsigned(phrases_.size()));
  b.U16(0x0100);
  size_t total = 0;
  for (const std::string& p : phrases_) total += p.size();
  b.U32(uint32_t(total));
  unsigned offset = unsigned(2 * (phrases_.size() + 1));
  for (const std::string& p : phrases_) {
    b.U16(offset);
    offset += unsigned(p.size());
    all += p;
  }
  b.U16(offset);
  const Lz77Output packed = Lz77Compress(reinterpret_cast<const uint8_t*>(all.data()), all.size());
  b.Raw(packed.bytes);
  return std::move(b.Data());
}

}  // namespace hc
