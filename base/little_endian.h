// Writers and readers of little-endian integers in a byte buffer, as the file formats of
// Windows lay them out (bitmaps, icons, fonts, help files): low byte first.
//
// A buffer is any container of byte-sized elements with push_back and operator[]: a
// std::string or a std::vector of uint8_t or char. A value wider than the field keeps its
// low 16 or 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace base {

template <class Buffer>
void AppendLe16(Buffer& out, uint32_t v) {
  using Byte = typename Buffer::value_type;
  out.push_back(Byte(v & 0xFF));
  out.push_back(Byte(v >> 8 & 0xFF));
}

template <class Buffer>
void AppendLe32(Buffer& out, uint32_t v) {
  AppendLe16(out, v & 0xFFFF);
  AppendLe16(out, v >> 16);
}

// Over bytes already there, at `at`: a field filled in once what it counts is known.
template <class Buffer>
void StoreLe16(Buffer& out, size_t at, uint32_t v) {
  using Byte = typename Buffer::value_type;
  out[at] = Byte(v & 0xFF);
  out[at + 1] = Byte(v >> 8 & 0xFF);
}

template <class Buffer>
void StoreLe32(Buffer& out, size_t at, uint32_t v) {
  StoreLe16(out, at, v & 0xFFFF);
  StoreLe16(out, at + 2, v >> 16);
}

// Reads at `at` of a buffer of byte-sized elements (std::string, std::vector of uint8_t or
// char, or a pointer to bytes); the caller has checked that the field is inside it.
template <class Buffer>
uint32_t LoadLe16(const Buffer& in, size_t at) {
  return uint32_t(uint8_t(in[at])) | uint32_t(uint8_t(in[at + 1])) << 8;
}

template <class Buffer>
uint32_t LoadLe32(const Buffer& in, size_t at) {
  return LoadLe16(in, at) | LoadLe16(in, at + 2) << 16;
}

}  // namespace base
