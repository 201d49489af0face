// quillon-font: makes the font file QUILLON.FON from the bitmap sources of its sizes.
//
//   quillon-font OUT.FON POINTS SOURCE [POINTS SOURCE ...]
//
// A .FON file is a resource-only 16-bit Windows library (an NE module): a font directory
// resource that describes each font, and one FONT resource per size holding a raster font
// in the version 2 font-file layout. Quillon has two sizes at 96 DPI: 8 points, the dialogs'
// font, and 6 points, the small font of the lists.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "../pictures/canvas.h"
#include "base/little_endian.h"

namespace {

constexpr const char* FaceName = "Quillon";
constexpr const char* Copyright = "Quillon dialog font. Public domain.";
constexpr int Resolution = 96;
constexpr int FirstChar = 32, LastChar = 255;
constexpr int AlignShift = 4;  // resources start at multiples of 16 bytes

struct Bytes {
  std::vector<uint8_t> b;
  void U8(unsigned v) { b.push_back(uint8_t(v)); }
  void U16(unsigned v) { base::AppendLe16(b, v); }
  void U32(unsigned v) { base::AppendLe32(b, v); }
  void Text(const std::string& s, size_t width) {  // fixed-width, zero-padded
    for (size_t i = 0; i < width; ++i) U8(i < s.size() ? s[i] : 0);
  }
  void Zstr(const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    U8(0);
  }
  void Pstr(const std::string& s) {
    U8(unsigned(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  }
  void Set16(size_t at, unsigned v) { base::StoreLe16(b, at, v); }
  void Set32(size_t at, unsigned v) { base::StoreLe32(b, at, v); }
  void Align(size_t to) {
    while (b.size() % to) U8(0);
  }
  size_t Size() const { return b.size(); }
};

// The em of a size in pixels: its height less the internal leading.
int Em(int points) { return (points * Resolution + 36) / 72; }

// The FONT resource: a version 2 raster font with the glyphs of codes 32 to 255.
std::vector<uint8_t> FontResource(const pictures::Font& font, int points) {
  const std::vector<std::string>* fallback = &font.glyphs.at('?');
  std::vector<const std::vector<std::string>*> glyphs;
  for (int code = FirstChar; code <= LastChar; ++code) {
    auto it = font.glyphs.find(code);
    glyphs.push_back(it == font.glyphs.end() ? fallback : &it->second);
  }
  int max_width = 0, width_bytes = 0;
  for (auto* g : glyphs) {
    int w = int((*g)[0].size());
    max_width = std::max(max_width, w);
    width_bytes += (w + 7) / 8;
  }
  int avg_width = font.Advance('x');
  int count = LastChar - FirstChar + 1;

  Bytes f;
  f.U16(0x0200);  // dfVersion
  f.U32(0);       // dfSize, below
  f.Text(Copyright, 60);
  f.U16(0);  // dfType: raster
  f.U16(points);
  f.U16(Resolution);  // dfVertRes
  f.U16(Resolution);  // dfHorizRes
  f.U16(font.ascent);
  // Internal leading: the cell less the em of the points at 96 DPI (11 pixels for 8 points),
  // so a request for "Quillon" 8 (height -11) matches its size exactly.
  f.U16(std::max(0, font.height - Em(points)));  // dfInternalLeading
  f.U16(0);                                      // dfExternalLeading
  f.U8(0);                                       // dfItalic
  f.U8(0);                                       // dfUnderline
  f.U8(0);                                       // dfStrikeOut
  f.U16(400);                                    // dfWeight
  f.U8(0);                                       // dfCharSet: ANSI (Windows-1252)
  f.U16(0);                                      // dfPixWidth: 0, proportional
  f.U16(font.height);                            // dfPixHeight
  f.U8(0x20 | 1);                                // FF_SWISS; bit 0 set: variable pitch
  f.U16(avg_width);
  f.U16(max_width);
  f.U8(FirstChar);
  f.U8(LastChar);
  f.U8('?' - FirstChar);                   // dfDefaultChar
  f.U8(' ' - FirstChar);                   // dfBreakChar
  f.U16(width_bytes + (width_bytes & 1));  // dfWidthBytes
  f.U32(0);                                // dfDevice
  size_t face_at = f.Size();
  f.U32(0);  // dfFace, below
  f.U32(0);  // dfBitsPointer
  size_t bits_at = f.Size();
  f.U32(0);  // dfBitsOffset, below
  f.U8(0);   // dfReserved
  // Character table: width and offset of each glyph, and a blank "absolute space" after them.
  size_t table_at = f.Size();
  for (int i = 0; i <= count; ++i) {
    f.U16(0);
    f.U16(0);
  }
  size_t bits_start = f.Size();
  f.Set32(bits_at, unsigned(bits_start));
  for (int i = 0; i <= count; ++i) {
    bool space = i == count;
    const auto& rows = space ? font.glyphs.at(' ') : *glyphs[i];
    int w = space ? avg_width : int(rows[0].size());
    f.Set16(table_at + 4 * i, w);
    f.Set16(table_at + 4 * i + 2, unsigned(f.Size()));
    // Glyph bits by columns of 8 pixels, each column top to bottom.
    for (int column = 0; column < (w + 7) / 8; ++column)
      for (int y = 0; y < font.height; ++y) {
        unsigned byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          int x = column * 8 + bit;
          if (!space && x < int(rows[y].size()) && rows[y][x] == '#') byte |= 0x80 >> bit;
        }
        f.U8(byte);
      }
  }
  f.Set32(face_at, unsigned(f.Size()));
  f.Zstr(FaceName);
  f.Set32(2, unsigned(f.Size()));
  if (f.Size() > 0xFFFF) {
    std::fprintf(stderr, "quillon-font: the font is too large for the version 2 layout\n");
    std::exit(1);
  }
  return f.b;
}

// The FONTDIR resource: per font its ordinal, its header up to dfFace, then device and face
// names. Font i has ordinal i + 1.
std::vector<uint8_t> FontDirectory(const std::vector<std::vector<uint8_t>>& fonts) {
  Bytes d;
  d.U16(unsigned(fonts.size()));
  for (size_t i = 0; i < fonts.size(); ++i) {
    d.U16(unsigned(i + 1));
    d.b.insert(d.b.end(), fonts[i].begin(), fonts[i].begin() + 109);
    d.U32(0);  // dfReserved
    d.Zstr("");
    d.Zstr(FaceName);
  }
  return d.b;
}

std::vector<uint8_t> FonFile(const std::vector<std::vector<uint8_t>>& fonts,
                             const std::vector<uint8_t>& dir, const std::string& description) {
  Bytes o;
  // MZ header with no program: e_lfanew at 0x3C points to the NE header at 0x40.
  o.U8('M');
  o.U8('Z');
  o.Text("", 0x3C - 2);
  o.U32(0x40);
  const size_t ne = o.Size();
  o.U8('N');
  o.U8('E');
  o.U8(5);  // linker version
  o.U8(10);
  size_t entry_off = o.Size();
  o.U16(0);                // entry table offset, below
  o.U16(2);                // entry table length
  o.U32(0);                // CRC
  o.U16(0x8000 | 0x0300);  // library module; Windows API
  o.U16(0);                // auto data segment
  o.U16(0);                // heap
  o.U16(0);                // stack
  o.U32(0);                // CS:IP
  o.U32(0);                // SS:SP
  o.U16(0);                // segments
  o.U16(0);                // module references
  size_t nonres_size_at = o.Size();
  o.U16(0);  // non-resident names size, below
  size_t tables_at = o.Size();
  for (int i = 0; i < 5; ++i) o.U16(0);  // segment, resource, resident, module, imported tables
  size_t nonres_at = o.Size();
  o.U32(0);  // non-resident names (file offset)
  o.U16(0);  // movable entries
  o.U16(AlignShift);
  o.U16(0);  // resource segments
  o.U8(2);   // Windows
  o.U8(0);
  o.U16(0);
  o.U16(0);
  o.U16(0);
  o.U16(0x0300);  // expected Windows version 3.0

  auto rel = [&] { return unsigned(o.Size() - ne); };
  o.Set16(tables_at, rel());  // segment table (empty)
  o.Set16(tables_at + 2, rel());
  // Resource table: FONTDIR with one resource, then FONT with one per size, all named by
  // number.
  o.U16(AlignShift);
  struct Slot {
    size_t at;
    const std::vector<uint8_t>* data;
  };
  std::vector<Slot> slots;
  auto entry = [&](unsigned flags, unsigned id, const std::vector<uint8_t>* data) {
    slots.push_back({o.Size(), data});
    o.U16(0);  // offset (in 16-byte units), below
    o.U16(0);  // length (in 16-byte units), below
    o.U16(flags);
    o.U16(0x8000 | id);
    o.U32(0);
  };
  o.U16(0x8007);
  o.U16(1);
  o.U32(0);
  entry(0x0050, 1, &dir);  // moveable, preload
  o.U16(0x8008);
  o.U16(unsigned(fonts.size()));
  o.U32(0);
  for (size_t i = 0; i < fonts.size(); ++i)
    entry(0x1030, unsigned(i + 1), &fonts[i]);  // discardable too
  o.U16(0);                                     // end of types
  o.U8(0);                                      // no resource names
  o.Set16(tables_at + 4, rel());                // resident names: the module name
  o.Pstr("QUILLON");
  o.U16(0);
  o.U8(0);
  o.Set16(tables_at + 6, rel());  // module references (none)
  o.Set16(tables_at + 8, rel());  // imported names (none)
  o.U8(0);
  o.Set16(entry_off, rel());  // entry table (none)
  o.U16(0);
  // Non-resident names: the description, which names the font's aspect and resolution.
  size_t nonres = o.Size();
  o.Set32(nonres_at, unsigned(nonres));
  o.Pstr(description);
  o.U16(0);
  o.U8(0);
  o.Set16(nonres_size_at, unsigned(o.Size() - nonres));

  for (const Slot& s : slots) {
    o.Align(1 << AlignShift);
    o.Set16(s.at, unsigned(o.Size() >> AlignShift));
    o.Set16(s.at + 2, unsigned((s.data->size() + (1 << AlignShift) - 1) >> AlignShift));
    o.b.insert(o.b.end(), s.data->begin(), s.data->end());
  }
  o.Align(1 << AlignShift);
  return o.b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2) {
    std::fprintf(stderr, "usage: quillon-font OUT.FON POINTS SOURCE [POINTS SOURCE ...]\n");
    return 2;
  }
  std::vector<std::vector<uint8_t>> fonts;
  std::string sizes;
  for (int i = 2; i + 1 < argc; i += 2) {
    int points = std::atoi(argv[i]);
    if (points < 1 || points > 72) {
      std::fprintf(stderr, "quillon-font: %s is no size in points\n", argv[i]);
      return 2;
    }
    pictures::Font font;
    std::string error;
    if (!pictures::LoadFont(argv[i + 1], font, error)) {
      std::fprintf(stderr, "quillon-font: %s\n", error.c_str());
      return 1;
    }
    if (!font.glyphs.count('?') || !font.glyphs.count(' ')) {
      std::fprintf(stderr, "quillon-font: %s needs \"?\" and the space\n", argv[i + 1]);
      return 1;
    }
    if (font.height < Em(points)) {
      std::fprintf(stderr, "quillon-font: %s: a cell of %d pixels is below the em of %d points\n",
                   argv[i + 1], font.height, points);
      return 1;
    }
    fonts.push_back(FontResource(font, points));
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(points);
  }
  std::string description =
      std::string("FONTRES 100,96,96 : ") + FaceName + " " + sizes + " (96 DPI)";
  if (!pictures::WriteFile(argv[1], FonFile(fonts, FontDirectory(fonts), description))) {
    std::fprintf(stderr, "quillon-font: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
