// The little-endian writers of base/little_endian.h: low byte first, a wider value keeps its
// low bits, into each kind of buffer the writers of files use.
#include "base/little_endian.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class Buffer>
std::vector<int> Bytes(const Buffer& b) {
  std::vector<int> out;
  for (auto c : b) out.push_back(int(uint8_t(c)));
  return out;
}

template <class Buffer>
void Appends() {
  Buffer b;
  base::AppendLe16(b, 0x1234);
  base::AppendLe32(b, 0x12345678);
  base::AppendLe16(b, 0x9ABCD);      // a value wider than the field: its low 16 bits
  base::AppendLe32(b, 0xFFFF8081u);  // bytes with the high bit set
  base::AppendLe32(b, uint32_t(-2));
  EXPECT_EQ(Bytes(b), (std::vector<int>{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xCD, 0xAB, 0x81, 0x80,
                                        0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}));
}

template <class Buffer>
void Stores() {
  Buffer b(8, 0x11);
  base::StoreLe16(b, 1, 0xA1B2C3);
  base::StoreLe32(b, 3, 0x01020304);
  EXPECT_EQ(Bytes(b), (std::vector<int>{0x11, 0xC3, 0xB2, 0x04, 0x03, 0x02, 0x01, 0x11}));
}

TEST(LittleEndian, AppendsLowByteFirst) {
  Appends<std::string>();
  Appends<std::vector<uint8_t>>();
  Appends<std::vector<char>>();
}

TEST(LittleEndian, StoresOverBytesAlreadyThereAndNoOthers) {
  Stores<std::string>();
  Stores<std::vector<uint8_t>>();
  Stores<std::vector<char>>();
}

}  // namespace
