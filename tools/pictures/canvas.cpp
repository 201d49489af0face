#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/little_endian.h"

namespace pictures {

const Rgb Palette[16] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

int ColourOfLetter(char letter) {
  static const std::string letters = "kmgonptsdRGYBMCw";
  size_t at = letters.find(letter);
  return at == std::string::npos ? -1 : int(at);
}

void Canvas::Fill(int x, int y, int w, int h, uint8_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Canvas::Frame(int x, int y, int w, int h, uint8_t c) {
  HLine(x, y, w, c);
  HLine(x, y + h - 1, w, c);
  VLine(x, y, h, c);
  VLine(x + w - 1, y, h, c);
}

void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t c) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::DottedFrame(int x, int y, int w, int h, uint8_t c) {
  for (int i = x; i < x + w; ++i) {
    if ((i + y) % 2 == 0) Set(i, y, c);
    if ((i + y + h - 1) % 2 == 0) Set(i, y + h - 1, c);
  }
  for (int j = y; j < y + h; ++j) {
    if ((x + j) % 2 == 0) Set(x, j, c);
    if ((x + w - 1 + j) % 2 == 0) Set(x + w - 1, j, c);
  }
}

void Canvas::Raised(int x, int y, int w, int h) {
  for (int k = 0; k < 2; ++k) {
    HLine(x + k, y + k, w - 2 * k - 1, White);
    VLine(x + k, y + k, h - 2 * k - 1, White);
    HLine(x + k, y + h - 1 - k, w - 2 * k, k == 0 ? Black : Grey);
    VLine(x + w - 1 - k, y + k, h - 2 * k, k == 0 ? Black : Grey);
  }
}

void Canvas::Sunken(int x, int y, int w, int h) {
  for (int k = 0; k < 2; ++k) {
    HLine(x + k, y + k, w - 2 * k - 1, k == 0 ? Grey : Black);
    VLine(x + k, y + k, h - 2 * k - 1, k == 0 ? Grey : Black);
    HLine(x + k, y + h - 1 - k, w - 2 * k, k == 0 ? White : Silver);
    VLine(x + w - 1 - k, y + k, h - 2 * k, k == 0 ? White : Silver);
  }
}

void Canvas::Hatch(int x, int y, int w, int h, uint8_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if ((i + j) % 2 == 0) Set(i, j, c);
}

void Canvas::Disc(int cx, int cy, int r, uint8_t c) {
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i)
      if (i * i + j * j <= r * r + r) Set(cx + i, cy + j, c);
}

void Canvas::Polygon(const std::vector<std::pair<int, int>>& p, uint8_t c) {
  for (int y = 0; y < height; ++y) {
    double py = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < p.size(); ++i) {
      auto [x0, y0] = p[i];
      auto [x1, y1] = p[(i + 1) % p.size()];
      if ((y0 <= py && y1 > py) || (y1 <= py && y0 > py))
        xs.push_back(x0 + (py - y0) * (x1 - x0) / double(y1 - y0));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = int(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) Set(x, y, c);
  }
}

void Canvas::Grid(int x, int y, const std::vector<std::string>& rows, int scale) {
  for (size_t j = 0; j < rows.size(); ++j)
    for (size_t i = 0; i < rows[j].size(); ++i) {
      int c = ColourOfLetter(rows[j][i]);
      if (c >= 0) Fill(x + int(i) * scale, y + int(j) * scale, scale, scale, uint8_t(c));
    }
}

void Canvas::Paste(const Canvas& from, int x, int y) {
  for (int j = 0; j < from.height; ++j)
    for (int i = 0; i < from.width; ++i) Set(x + i, y + j, from.At(i, j));
}

int Font::Advance(unsigned char code) const {
  auto it = glyphs.find(code);
  if (it == glyphs.end()) it = glyphs.find('?');
  return it == glyphs.end() || it->second.empty() ? 0 : int(it->second[0].size());
}

int Font::Width(const std::string& text, int scale, bool bold) const {
  int w = 0;
  for (unsigned char ch : text) w += Advance(ch) * scale + (bold ? 1 : 0);
  // The last glyph's spacing column is not part of the ink.
  return text.empty() ? 0 : w - scale;
}

void Font::Draw(Canvas& canvas, int x, int y, const std::string& text, uint8_t c, int scale,
                bool bold) const {
  for (unsigned char ch : text) {
    auto it = glyphs.find(ch);
    if (it == glyphs.end()) it = glyphs.find('?');
    if (it == glyphs.end()) continue;
    const auto& rows = it->second;
    for (size_t j = 0; j < rows.size(); ++j)
      for (size_t i = 0; i < rows[j].size(); ++i)
        if (rows[j][i] == '#') {
          canvas.Fill(x + int(i) * scale, y + int(j) * scale, scale, scale, c);
          if (bold) canvas.Fill(x + int(i) * scale + 1, y + int(j) * scale, scale, scale, c);
        }
    x += Advance(ch) * scale + (bold ? 1 : 0);
  }
}

bool LoadFont(const std::string& path, Font& font, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  int code = -1, lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || (line[0] == '#' && line.find_first_not_of("#.") != std::string::npos)) {
      continue;
    }
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "height") {
      words >> font.height;
    } else if (word == "ascent") {
      words >> font.ascent;
    } else if (word == "char") {
      words >> code;
      font.glyphs[code];
    } else if (code >= 0 && line.find_first_not_of("#.") == std::string::npos) {
      auto& rows = font.glyphs[code];
      if (!rows.empty() && rows[0].size() != line.size()) {
        error = path + ":" + std::to_string(lineno) + ": rows of one glyph differ in width";
        return false;
      }
      rows.push_back(line);
    } else {
      error = path + ":" + std::to_string(lineno) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  for (auto& [c, rows] : font.glyphs)
    if (int(rows.size()) != font.height) {
      error = path + ": glyph " + std::to_string(c) + " has " + std::to_string(rows.size()) +
              " rows, not " + std::to_string(font.height);
      return false;
    }
  if (font.height <= 0 || font.glyphs.empty()) {
    error = path + ": no height or no glyphs";
    return false;
  }
  return true;
}

namespace {

// BITMAPINFOHEADER, palette and the 4-bit rows, bottom-up, each padded to 4 bytes.
void PutDib(std::vector<uint8_t>& b, const Canvas& c, int header_height, unsigned extra_size) {
  int stride = (c.width * 4 + 31) / 32 * 4;
  base::AppendLe32(b, 40);
  base::AppendLe32(b, c.width);
  base::AppendLe32(b, header_height);
  base::AppendLe16(b, 1);
  base::AppendLe16(b, 4);
  base::AppendLe32(b, 0);
  base::AppendLe32(b, stride * c.height + extra_size);
  base::AppendLe32(b, 3780);  // 96 DPI
  base::AppendLe32(b, 3780);
  base::AppendLe32(b, 16);
  base::AppendLe32(b, 0);
  for (const Rgb& p : Palette) {
    b.push_back(p.b);
    b.push_back(p.g);
    b.push_back(p.r);
    b.push_back(0);
  }
  for (int y = c.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < c.width; ++x) row[x / 2] |= c.At(x, y) << (x % 2 ? 0 : 4);
    b.insert(b.end(), row.begin(), row.end());
  }
}
}  // namespace

std::vector<uint8_t> BmpFile(const Canvas& c) {
  std::vector<uint8_t> b;
  int stride = (c.width * 4 + 31) / 32 * 4;
  unsigned offset = 14 + 40 + 64;
  b.push_back('B');
  b.push_back('M');
  base::AppendLe32(b, offset + stride * c.height);
  base::AppendLe32(b, 0);
  base::AppendLe32(b, offset);
  PutDib(b, c, c.height, 0);
  return b;
}

std::vector<uint8_t> IcoFile(const Canvas& c, int transparent) {
  int mask_stride = (c.width + 31) / 32 * 4;
  int stride = (c.width * 4 + 31) / 32 * 4;
  unsigned mask_size = mask_stride * c.height;
  std::vector<uint8_t> image;
  Canvas shown = c;
  for (auto& p : shown.pixels)
    if (p == transparent) p = Black;  // masked pixels are black in the colour image
  PutDib(image, shown, c.height * 2, mask_size);
  for (int y = c.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(mask_stride, 0);
    for (int x = 0; x < c.width; ++x)
      if (c.At(x, y) == transparent) row[x / 8] |= 0x80 >> (x % 8);
    image.insert(image.end(), row.begin(), row.end());
  }
  std::vector<uint8_t> b;
  base::AppendLe16(b, 0);
  base::AppendLe16(b, 1);
  base::AppendLe16(b, 1);
  b.push_back(uint8_t(c.width));
  b.push_back(uint8_t(c.height));
  b.push_back(16);
  b.push_back(0);
  base::AppendLe16(b, 1);
  base::AppendLe16(b, 4);
  base::AppendLe32(b, unsigned(image.size()));
  base::AppendLe32(b, 6 + 16);
  b.insert(b.end(), image.begin(), image.end());
  (void)stride;
  return b;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace pictures
