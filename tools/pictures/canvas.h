// A 16-colour picture in memory, the bitmap font that writes into it, and the BMP and ICO
// files it becomes. Shared by the picture tool and the font tool.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pictures {

// The standard 16 colours of a 16-colour display, by index.
enum Colour : uint8_t {
  Black,
  Maroon,
  Green,
  Olive,
  Navy,
  Purple,
  Teal,
  Silver,
  Grey,
  Red,
  Lime,
  Yellow,
  Blue,
  Fuchsia,
  Aqua,
  White,
};
struct Rgb {
  uint8_t r, g, b;
};
extern const Rgb Palette[16];

// The one-letter colour names of the description files; -1 for anything else ('.': keep).
int ColourOfLetter(char letter);

struct Canvas {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // top-down, one palette index per pixel

  Canvas(int w, int h, uint8_t fill = Silver) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  void Set(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * width + x] = c;
  }
  uint8_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  void Fill(int x, int y, int w, int h, uint8_t c);
  void HLine(int x, int y, int w, uint8_t c) { Fill(x, y, w, 1, c); }
  void VLine(int x, int y, int h, uint8_t c) { Fill(x, y, 1, h, c); }
  void Frame(int x, int y, int w, int h, uint8_t c);
  void Line(int x0, int y0, int x1, int y1, uint8_t c);
  // A frame of every other pixel, the look of a focus rectangle.
  void DottedFrame(int x, int y, int w, int h, uint8_t c);
  // Two-pixel bevels: raised (white top-left, grey bottom-right) or sunken.
  void Raised(int x, int y, int w, int h);
  void Sunken(int x, int y, int w, int h);
  // Every other pixel in a checker pattern.
  void Hatch(int x, int y, int w, int h, uint8_t c);
  void Disc(int cx, int cy, int r, uint8_t c);
  // A filled polygon (even-odd rule over pixel centres).
  void Polygon(const std::vector<std::pair<int, int>>& points, uint8_t c);
  // Pixels of a grid of colour letters, each scale x scale; '.' keeps what is there.
  void Grid(int x, int y, const std::vector<std::string>& rows, int scale = 1);
  void Paste(const Canvas& from, int x, int y);
};

// A bitmap font: per Windows-1252 code, the rows of its glyph ('#' ink); the row width is the
// glyph's advance.
struct Font {
  int height = 0, ascent = 0;
  std::map<int, std::vector<std::string>> glyphs;

  int Advance(unsigned char code) const;
  int Width(const std::string& text, int scale = 1, bool bold = false) const;
  // Writes text with its cell's top at y; bold doubles each stroke one pixel right.
  void Draw(Canvas& canvas, int x, int y, const std::string& text, uint8_t c, int scale = 1,
            bool bold = false) const;
};
// Reads a font source (resources/font/quillon.txt); false with a message on a bad file.
bool LoadFont(const std::string& path, Font& font, std::string& error);

// 16-colour BMP file (4 bits per pixel, uncompressed).
std::vector<uint8_t> BmpFile(const Canvas& canvas);
// Icon file with one 16-colour image; pixels of colour `transparent` are masked out.
std::vector<uint8_t> IcoFile(const Canvas& canvas, int transparent);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace pictures
