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

// An item of the compressed data: a literal (length 1) or a back reference.
struct Piece {
  size_t length = 1, distance = 0;
};

// The items of `input` from its start, as many as fit into `room` bytes.
std::vector<Piece> Parse(const uint8_t* input, size_t size, size_t room, size_t longest,
                         size_t& consumed) {
  std::vector<Piece> pieces;
  longest = std::min(longest, kLongest);
  Chains chains(size);
  size_t used = 0, i = 0;
  while (i < size) {
    const size_t flag = pieces.size() % 8 == 0 ? 1 : 0;
    auto [length, distance] = chains.Longest(input, i, size, longest);
    if (used + flag + (length ? 2 : 1) > room) length = 0;  // a literal may still fit
    if (used + flag + (length ? 2 : 1) > room) break;
    used += flag + (length ? 2 : 1);
    pieces.push_back(length ? Piece{length, distance} : Piece{});
    length = std::max<size_t>(length, 1);
    for (size_t k = 0; k < length; ++k) chains.Add(input, i + k, size);
    i += length;
  }
  consumed = i;
  return pieces;
}

size_t SizeOf(const std::vector<Piece>& pieces) {
  size_t n = (pieces.size() + 7) / 8;
  for (const Piece& p : pieces) n += p.length > 1 ? 2 : 1;
  return n;
}

std::vector<uint8_t> Serialize(const std::vector<Piece>& pieces, const uint8_t* input) {
  std::vector<uint8_t> out;
  size_t flagAt = 0, at = 0;
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (k % 8 == 0) flagAt = out.size(), out.push_back(0);
    const Piece& p = pieces[k];
    if (p.length > 1) {
      out[flagAt] |= uint8_t(1u << (k % 8));
      const unsigned code = unsigned((p.length - kShortest) << 12 | (p.distance - 1));
      out.push_back(uint8_t(code & 0xFF));
      out.push_back(uint8_t(code >> 8));
    } else {
      out.push_back(input[at]);
    }
    at += p.length;
  }
  return out;
}

}  // namespace

Lz77Output Lz77Compress(const uint8_t* input, size_t size, size_t room, size_t longest) {
  Lz77Output out;
  const std::vector<Piece> pieces = Parse(input, size, room, longest, out.consumed);
  out.bytes = Serialize(pieces, input);
  // One byte short of a full room with a group to begin: a flag byte that has no items.
  if (out.consumed < size && out.bytes.size() + 1 == room) out.bytes.push_back(0);
  return out;
}

std::optional<std::vector<uint8_t>> Lz77CompressExactly(const uint8_t* input, size_t size,
                                                        size_t room) {
  size_t consumed = 0;
  std::vector<Piece> pieces = Parse(input, size, SIZE_MAX, kLongest, consumed);
  size_t used = SizeOf(pieces);
  if (used > room) return std::nullopt;
  // Each step takes a literal off the front of a back reference (one byte more, two when it
  // begins a group of eight), or writes a three-byte reference as literals.
  for (size_t k = pieces.size(); used < room;) {
    const bool newGroup = pieces.size() % 8 == 0;
    if (room - used == 1 && newGroup) {
      std::vector<uint8_t> out = Serialize(pieces, input);
      out.push_back(0);  // a flag byte with no items
      return out;
    }
    // Longer references first: taking a literal off them adds one item, not two.
    while (k > 0 && pieces[k - 1].length <= kShortest) --k;
    if (k == 0) {
      k = pieces.size();
      while (k > 0 && pieces[k - 1].length == 1) --k;
    }
    if (k == 0) return std::nullopt;  // all literals and still short
    Piece& p = pieces[k - 1];
    if (p.length > kShortest) {
      --p.length;
      pieces.insert(pieces.begin() + long(k - 1), Piece{});
    } else {
      p = Piece{};
      pieces.insert(pieces.begin() + long(k - 1), 2, Piece{});
    }
    used = SizeOf(pieces);
    if (used > room) return std::nullopt;
  }
  return Serialize(pieces, input);
}

}  // namespace hc
