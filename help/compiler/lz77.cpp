#include "help/compiler/lz77.h"

#include <algorithm>
#include <array>

namespace hc {
namespace {

constexpr size_t kWindow = 4096;
constexpr size_t kShortest = 3, kLongest = 18;
constexpr int kChainSteps = 48;  // candidates tried at each position: enough for help text

// Positions of earlier input by the hash of the three bytes there.
class Chains {
 public:
  explicit Chains(size_t size) : previous_(size, -1) { head_.fill(-1); }
  static unsigned Hash(const uint8_t* p) { return (p[0] << 8 ^ p[1] << 4 ^ p[2]) & 0xFFF; }
  void Add(const uint8_t* input, size_t at, size_t size) {
    if (at + kShortest > size) return;
    const unsigned h = Hash(input + at);
    previous_[at] = head_[h];
    head_[h] = long(at);
  }
  // The longest earlier match of at most `longest` bytes at `at`: its length and distance.
  std::pair<size_t, size_t> Longest(const uint8_t* input, size_t at, size_t size,
                                    size_t longest) const {
    size_t bestLength = 0, bestDistance = 0;
    if (longest < kShortest || at + kShortest > size) return {0, 0};
    const size_t limit = std::min(longest, size - at);
    long j = head_[Hash(input + at)];
    for (int steps = 0; j >= 0 && steps < kChainSteps; ++steps, j = previous_[size_t(j)]) {
      const size_t distance = at - size_t(j);
      if (distance > kWindow) break;
      size_t n = 0;
      while (n < limit && input[size_t(j) + n] == input[at + n]) ++n;
      if (n > bestLength) {
        bestLength = n, bestDistance = distance;
        if (n == limit) break;
      }
    }
    return bestLength >= kShortest ? std::make_pair(bestLength, bestDistance)
                                   : std::make_pair(size_t(0), size_t(0));
  }

 private:
  std::array<long, 0x1000> head_;
  std::vector<long> previous_;
};

}  // namespace

Lz77Output Lz77Compress(const uint8_t* input, size_t size, size_t room, size_t longest) {
  Lz77Output out;
  longest = std::min(longest, kLongest);
  Chains chains(size);
  size_t items = 0, flagAt = 0, i = 0;
  while (i < size) {
    const bool newGroup = items % 8 == 0;
    auto [length, distance] = chains.Longest(input, i, size, longest);
    const size_t left = room - out.bytes.size();
    const size_t flag = newGroup ? 1 : 0;
    if (flag + (length ? 2 : 1) > left) length = 0;  // a literal may still fit
    if (flag + (length ? 2 : 1) > left) break;
    if (newGroup) flagAt = out.bytes.size(), out.bytes.push_back(0);
    if (length) {
      out.bytes[flagAt] |= uint8_t(1u << (items % 8));
      const unsigned code = unsigned((length - kShortest) << 12 | (distance - 1));
      out.bytes.push_back(uint8_t(code & 0xFF));
      out.bytes.push_back(uint8_t(code >> 8));
    } else {
      out.bytes.push_back(input[i]);
      length = 1;
    }
    for (size_t k = 0; k < length; ++k) chains.Add(input, i + k, size);
    i += length;
    ++items;
  }
  out.consumed = i;
  // One byte short of a full room with a group to begin: a flag byte that has no items.
  if (i < size && out.bytes.size() + 1 == room) out.bytes.push_back(0);
  return out;
}

}  // namespace hc
