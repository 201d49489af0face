// The LZ77 compression of WinHelp 3.1: a flag byte before every eight items, its bits from
// the lowest saying which items are back references. A literal is one byte; a back reference
// is two (little-endian: the length less 3 in the top four bits, the distance less 1 in the
// low twelve), copying 3 to 18 bytes from up to 4096 bytes back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace hc {

struct Lz77Output {
  std::vector<uint8_t> bytes;
  size_t consumed = 0;  // how much of the input the bytes hold
};

// Compresses from the start of `input` as much as fits into `room` bytes, in order and all of
// it when it fits. Back references are at most `longest` bytes (3 to 18; less than 3: literals
// only). When the input does not fit, the output fills `room` exactly, so that a reader
// running on to the end of the room finds nothing but the compressed input (a last flag byte
// with no item after it adds nothing).
Lz77Output Lz77Compress(const uint8_t* input, size_t size, size_t room = SIZE_MAX,
                        size_t longest = 18);

// All of `input` in exactly `room` bytes: compressed, then with back references given up for
// literals until it fills the room; nullopt when it does not fit or cannot fill it.
std::optional<std::vector<uint8_t>> Lz77CompressExactly(const uint8_t* input, size_t size,
                                                        size_t room);

}  // namespace hc
