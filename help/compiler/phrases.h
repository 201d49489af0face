// The phrase table of COMPRESS=HIGH: words the topics' texts repeat, kept once in the
// |Phrases file and written in the texts as two-byte codes. A code's first byte is 1 to 15,
// bytes a help text never holds otherwise; 0x100 plus twice the phrase's number, plus one when
// a space follows the phrase.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace hc {

class Phrases {
 public:
  // The phrases that save most in `texts` (strings of the topics, each ended by a NUL).
  static Phrases Choose(const std::vector<std::string>& texts);

  bool Empty() const { return phrases_.empty(); }
  size_t Size() const { return phrases_.size(); }
  // `text` with the table's phrases coded; `text` itself when it holds a byte from 1 to 15.
  std::string Encode(const std::string& text) const;
  // The |Phrases file: the count, 0x0100, the phrases' size, their offsets, then the phrases
  // compressed with LZ77.
  std::vector<uint8_t> File() const;

 private:
  std::vector<std::string> phrases_;
  std::unordered_map<std::string, unsigned> number_;
};

}  // namespace hc
