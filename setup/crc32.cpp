#include "setup/crc32.h"

#include <array>

namespace {

std::array<unsigned long, 256> MakeTable() {
  std::array<unsigned long, 256> table{};
  for (unsigned long n = 0; n < 256; ++n) {
    unsigned long c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320ul ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

}  // namespace

unsigned long Crc32(unsigned long crc, const void* bytes, size_t size) {
  static const std::array<unsigned long, 256> table = MakeTable();
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  crc = ~crc & 0xFFFFFFFFul;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc & 0xFFFFFFFFul;
}
