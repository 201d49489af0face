#include "help/compiler/pictures.h"

#include <algorithm>

#include "base/little_endian.h"

namespace hc {
namespace {

uint32_t Get32(const std::string& d, size_t at) { return base::LoadLe32(d, at); }
unsigned Get16(const std::string& d, size_t at) { return base::LoadLe16(d, at); }

}  // namespace

std::optional<Picture> ReadBitmap(const std::string& d, std::string& why) {
  if (d.size() < 26 || d[0] != 'B' || d[1] != 'M') {
    why = "is not a Windows bitmap (.BMP); only .BMP bitmaps are supported";
    return std::nullopt;
  }
  const uint32_t bitsAt = Get32(d, 10), headerSize = Get32(d, 14);
  Picture p;
  int32_t height = 0;
  unsigned compression = 0, colorsUsed = 0;
  size_t paletteAt = 14 + headerSize, entrySize = 4;
  if (headerSize == 12) {
    p.width = int(Get16(d, 18));
    height = int32_t(Get16(d, 20));
    p.bitCount = int(Get16(d, 24));
    entrySize = 3;
  } else if (headerSize >= 40 && d.size() >= 54) {
    p.width = int32_t(Get32(d, 18));
    height = int32_t(Get32(d, 22));
    p.bitCount = int(Get16(d, 28));
    compression = Get32(d, 30);
    colorsUsed = Get32(d, 46);
  } else {
    why = "has a bitmap header this compiler does not know";
    return std::nullopt;
  }
  if (compression != 0) {
    why = "is a compressed bitmap; save it uncompressed";
    return std::nullopt;
  }
  if (p.width <= 0 || height == 0 ||
      (p.bitCount != 1 && p.bitCount != 4 && p.bitCount != 8 && p.bitCount != 16 &&
       p.bitCount != 24 && p.bitCount != 32)) {
    why = "has a size or colour depth this compiler does not know";
    return std::nullopt;
  }
  if (p.bitCount <= 8 && colorsUsed == 0) colorsUsed = 1u << p.bitCount;
  if (p.bitCount > 8) colorsUsed = 0;
  p.colorsUsed = int(colorsUsed);
  if (paletteAt + colorsUsed * entrySize > d.size()) {
    why = "ends inside its colour table";
    return std::nullopt;
  }
  for (unsigned i = 0; i < colorsUsed; ++i) {
    const size_t at = paletteAt + i * entrySize;
    p.palette.push_back(uint8_t(d[at])), p.palette.push_back(uint8_t(d[at + 1]));
    p.palette.push_back(uint8_t(d[at + 2])), p.palette.push_back(0);
  }
  p.height = height < 0 ? -height : height;
  const size_t stride = ((size_t(p.width) * p.bitCount + 31) / 32) * 4;
  if (bitsAt + stride * p.height > d.size()) {
    why = "ends inside its pixels";
    return std::nullopt;
  }
  p.bits.resize(stride * p.height);
  for (int row = 0; row < p.height; ++row) {  // bottom row first, as the viewer draws them
    const int from = height < 0 ? p.height - 1 - row : row;
    std::copy_n(d.begin() + bitsAt + stride * from, stride, p.bits.begin() + stride * row);
  }
  return p;
}

std::optional<std::vector<uint8_t>> ReadIcon(const std::string& d) {
  if (d.size() < 22 || Get16(d, 0) != 0 || Get16(d, 2) != 1 || Get16(d, 4) == 0)
    return std::nullopt;
  const uint32_t size = Get32(d, 6 + 8), at = Get32(d, 6 + 12);
  if (size == 0 || at + uint64_t(size) > d.size()) return std::nullopt;
  std::vector<uint8_t> out(d.begin(), d.begin() + 22);
  out[4] = 1, out[5] = 0;
  out[18] = 22, out[19] = out[20] = out[21] = 0;
  out.insert(out.end(), d.begin() + at, d.begin() + at + size);
  return out;
}

}  // namespace hc
