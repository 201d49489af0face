// A growing buffer of the help file's little-endian fields and packed numbers, shared by the
// parts of the writer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/little_endian.h"

namespace hc {

class Bytes {
 public:
  void U8(unsigned v) { data_.push_back(uint8_t(v)); }
  void U16(unsigned v) { base::AppendLe16(data_, v); }
  void U32(uint32_t v) { base::AppendLe32(data_, v); }
  void Raw(const void* p, size_t n) {
    auto b = static_cast<const uint8_t*>(p);
    data_.insert(data_.end(), b, b + n);
  }
  void Raw(const std::vector<uint8_t>& v) { data_.insert(data_.end(), v.begin(), v.end()); }
  void Str(const std::string& s) { Raw(s.data(), s.size()); }
  void Sz(const std::string& s) { Str(s), U8(0); }
  void Fixed(const std::string& s, size_t n) {  // zero-padded field of n bytes
    for (size_t i = 0; i < n; ++i) U8(i < s.size() ? uint8_t(s[i]) : 0);
  }
  // The packed numbers of the topic and picture records (odd low bit: the long form).
  void SignedLong(int32_t v) {  // 2 bytes for 0..0x3FFF
    if (v >= 0 && v < 0x4000)
      U16(0x8000 + 2 * v);
    else
      U32(uint32_t(0x80000000u + 2 * int64_t(v) + 1));
  }
  void UnsignedLong(uint32_t v) {
    if (v < 0x8000)
      U16(2 * v);
    else
      U32(2 * v + 1);
  }
  void SignedShort(int v) {  // 1 byte for -64..63
    v = std::clamp(v, -0x3FFF, 0x3FFF);
    if (v >= -64 && v < 64) U8(0x80 + 2 * v);
    // Two bytes: v + 0x4000 doubled, with the low bit set; a viewer halves the stored value
    // rounding down and takes 0x4000 off. (Wine's viewer rounds toward zero and so reads a
    // negative value half a point short, which does not show.)
    else
      U16(unsigned(2 * (v + 0x4000) + 1));
  }
  void UnsignedShort(unsigned v) {
    if (v < 0x80)
      U8(2 * v);
    else
      U16(2 * std::min(v, 0x7FFFu) + 1);
  }
  size_t Size() const { return data_.size(); }
  std::vector<uint8_t>& Data() { return data_; }
  void Put32(size_t at, uint32_t v) { base::StoreLe32(data_, at, v); }

 private:
  std::vector<uint8_t> data_;
};

}  // namespace hc
