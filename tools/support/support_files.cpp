// quillon-support OUTDIR: makes the built support files that Save copies into projects:
// the toolbox bitmaps bmp8000.bmp, bmp8001.bmp, bmp8003.bmp and bmp8006.bmp, the icons
// about.ico and help.ico, and the Borland C++ project template ides.ide. The pictures are
// drawn here pixel by pixel so that they can be remade and changed in one place.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/little_endian.h"

namespace {

// The sixteen colours of the standard VGA palette, by index.
enum Colour : uint8_t {
  Black,
  DarkRed,
  DarkGreen,
  DarkYellow,
  DarkBlue,
  DarkMagenta,
  DarkCyan,
  LightGray,
  DarkGray,
  Red,
  Green,
  Yellow,
  Blue,
  Magenta,
  Cyan,
  White,
};
constexpr uint8_t kPalette[16][3] = {
    // red, green, blue
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// A 16-colour picture; (0, 0) is the top left pixel.
struct Canvas {
  int width, height;
  std::vector<uint8_t> pixels;
  std::vector<bool> transparent;  // icons only

  Canvas(int w, int h, uint8_t fill)
      : width(w), height(h), pixels(w * h, fill), transparent(w * h, false) {}

  void Set(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) {
      pixels[y * width + x] = c;
      transparent[y * width + x] = false;
    }
  }
  void Fill(int x0, int y0, int x1, int y1, uint8_t c) {  // inclusive corners
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, c);
  }
  void Frame(int x0, int y0, int x1, int y1, uint8_t c) {
    for (int x = x0; x <= x1; ++x) Set(x, y0, c), Set(x, y1, c);
    for (int y = y0; y <= y1; ++y) Set(x0, y, c), Set(x1, y, c);
  }
  // A raised (or, pressed, sunken) button face over the whole canvas.
  void ButtonFace(bool pressed) {
    Fill(0, 0, width - 1, height - 1, LightGray);
    Frame(0, 0, width - 1, height - 1, Black);
    uint8_t light = pressed ? DarkGray : White, dark = pressed ? LightGray : DarkGray;
    for (int x = 1; x < width - 1; ++x) Set(x, 1, light), Set(x, height - 2, dark);
    for (int y = 1; y < height - 1; ++y) Set(1, y, light), Set(width - 2, y, dark);
  }
};

// The generic control picture: a small window with a caption bar, a text line and a button,
// inside the box (x0, y0)-(x1, y1). In colour it is a blue caption over a white body; in
// black and white, outlines and a black caption.
void DrawControlGlyph(Canvas& c, int x0, int y0, int x1, int y1, bool colour) {
  int captionBottom = y0 + (y1 - y0 >= 14 ? 3 : 2);
  c.Fill(x0, y0, x1, y1, White);
  c.Frame(x0, y0, x1, y1, Black);
  c.Fill(x0 + 1, y0 + 1, x1 - 1, captionBottom, colour ? DarkBlue : Black);
  // The caption's close box.
  c.Fill(x1 - 3, y0 + 1, x1 - 2, captionBottom - 1, colour ? LightGray : White);
  int mid = (captionBottom + y1) / 2;
  // A text line and a button below it.
  for (int x = x0 + 2; x <= x1 - 3; x += 2) c.Set(x, mid - 2, colour ? DarkGray : Black);
  c.Fill(x0 + 3, mid + 1, x1 - 3, y1 - 2, colour ? LightGray : White);
  c.Frame(x0 + 3, mid + 1, x1 - 3, y1 - 2, Black);
  if (colour) {
    for (int x = x0 + 4; x <= x1 - 4; ++x) c.Set(x, mid + 2, White);
    c.Fill(x0 + 6, (mid + y1) / 2, x1 - 6, (mid + y1) / 2, Red);  // the button's text
  }
}

// BITMAPINFOHEADER, palette and the 4-bit pixel rows, bottom row first. An icon image
// doubles the height (colour and mask) and appends its 1-bit AND mask.
std::string DibBits(const Canvas& c, bool iconImage) {
  int rowBytes = ((c.width + 1) / 2 + 3) / 4 * 4;
  int maskRowBytes = ((c.width + 7) / 8 + 3) / 4 * 4;
  uint32_t imageSize = rowBytes * c.height + (iconImage ? maskRowBytes * c.height : 0);
  std::string out;
  base::AppendLe32(out, 40);
  base::AppendLe32(out, c.width);
  base::AppendLe32(out, iconImage ? 2 * c.height : c.height);
  base::AppendLe16(out, 1);  // planes
  base::AppendLe16(out, 4);  // bits per pixel
  base::AppendLe32(out, 0);  // no compression
  base::AppendLe32(out, imageSize);
  base::AppendLe32(out, iconImage ? 0 : 2835);  // 72 dpi across
  base::AppendLe32(out, iconImage ? 0 : 2835);  // and down
  base::AppendLe32(out, 16);                    // colours used
  base::AppendLe32(out, 0);                     // important colours
  for (const auto& rgb : kPalette)
    out += char(rgb[2]), out += char(rgb[1]), out += char(rgb[0]), out += '\0';
  for (int y = c.height - 1; y >= 0; --y) {
    std::string row(rowBytes, '\0');
    for (int x = 0; x < c.width; ++x) {
      uint8_t p = c.transparent[y * c.width + x] ? uint8_t(Black) : c.pixels[y * c.width + x];
      row[x / 2] |= char(x % 2 ? p : p << 4);
    }
    out += row;
  }
  if (iconImage)
    for (int y = c.height - 1; y >= 0; --y) {
      std::string row(maskRowBytes, '\0');
      for (int x = 0; x < c.width; ++x)
        if (c.transparent[y * c.width + x]) row[x / 8] |= char(0x80 >> (x % 8));
      out += row;
    }
  return out;
}

std::string BitmapFile(const Canvas& c) {
  std::string bits = DibBits(c, false);
  std::string out = "BM";
  base::AppendLe32(out, 14 + bits.size());
  base::AppendLe32(out, 0);
  base::AppendLe32(out, 14 + 40 + 16 * 4);  // offset of the pixel rows
  return out + bits;
}

std::string IconFile(const Canvas& c) {
  std::string bits = DibBits(c, true);
  std::string out;
  base::AppendLe16(out, 0);  // reserved
  base::AppendLe16(out, 1);  // type icon
  base::AppendLe16(out, 1);  // one image
  out += char(c.width), out += char(c.height), out += char(16), out += '\0';
  base::AppendLe16(out, 1);  // planes
  base::AppendLe16(out, 4);  // bits per pixel
  base::AppendLe32(out, bits.size());
  base::AppendLe32(out, 6 + 16);
  return out + bits;
}

Canvas ToolboxPicture(int height, bool pressed, bool colour) {
  Canvas c(28, height, LightGray);
  if (colour) {
    c.ButtonFace(pressed);
  } else {
    c.Fill(0, 0, 27, height - 1, White);
    c.Frame(0, 0, 27, height - 1, Black);
  }
  int shift = pressed ? 1 : 0;
  int margin = height >= 28 ? 5 : 4;
  DrawControlGlyph(c, 5 + shift, margin + shift, 22 + shift, height - 1 - margin + shift, colour);
  return c;
}

Canvas AboutIcon() {
  Canvas c(32, 32, Black);
  c.transparent.assign(32 * 32, true);
  DrawControlGlyph(c, 2, 4, 29, 27, true);
  // A shadow to lift the window off the desktop.
  c.Fill(3, 28, 30, 28, DarkGray);
  c.Fill(30, 5, 30, 28, DarkGray);
  return c;
}

Canvas HelpIcon() {
  // A yellow page with a blue question mark.
  static const char* kMark[] = {
      "..XXXXXX..", ".XXXXXXXX.", "XXX....XXX", "XXX....XXX", ".......XXX",
      "......XXX.", ".....XXX..", "....XXX...", "....XXX...", "....XXX...",
      "..........", "....XXX...", "....XXX...",
  };
  Canvas c(32, 32, Black);
  c.transparent.assign(32 * 32, true);
  c.Fill(5, 1, 26, 30, Yellow);
  c.Frame(5, 1, 26, 30, Black);
  c.Fill(27, 2, 27, 31, DarkGray);
  c.Fill(6, 31, 27, 31, DarkGray);
  for (int row = 0; row < 13; ++row)
    for (int col = 0; col < 10; ++col)
      if (kMark[row][col] == 'X') c.Fill(6 + 2 * col, 3 + 2 * row, 7 + 2 * col, 4 + 2 * row, Blue);
  return c;
}

// The Borland C++ 4.x project of a control library, as a make description that the IDE's
// make and the command-line make both read. Every "%f" becomes the project's file name when
// Quillon cuts the variant out of ides.ide.
std::string IdeProject(int nameLength) {
  std::string lengthText =
      std::to_string(nameLength) + (nameLength == 1 ? " character" : " characters");
  std::vector<std::string> lines = {
      "#============================================================================",
      "#  %f.ide - Borland C++ 4.x project of the %f.VBX custom control",
      "#",
      "#  This project builds the Visual Basic custom control library %f.VBX from",
      "#  the files Quillon saved beside it. It is a make description: in this",
      "#  directory run",
      "#",
      "#      make -f%f.ide",
      "#",
      "#  or make a new IDE project with the target %f.VBX (Target Expert: Windows",
      "#  3.x (16), Dynamic Library, Large memory model) and add the nodes below.",
      "#",
      "#  Nodes of the target %f.VBX:",
      "#      %f.c        the control procedure, the About box and VBINITCC",
      "#      %f.h        the control's model, property and event tables",
      "#      %f.def      the module definition: LIBRARY %f, WEP exported",
      "#      %f.rc       the toolbox bitmaps 8000, 8001, 8003 and 8006, the",
      "#                  About dialog and icon, the version block",
      "#      vbapi.lib   the import library of the Visual Basic host",
      "#",
      "#  Set BCROOT to the directory where Borland C++ 4.x is installed.",
      "#  (Template for project file names of " + lengthText + ".)",
      "#============================================================================",
      "",
      ".AUTODEPEND",
      "",
      "BCROOT  = C:\\BC4",
      "CC      = bcc",
      "LINK    = tlink",
      "RC      = brc",
      "CFLAGS  = -c -ml -WDE -2 -v -w-par -I$(BCROOT)\\INCLUDE -I.",
      "LFLAGS  = -Twd -c -C -x -v -L$(BCROOT)\\LIB",
      "RFLAGS  = -31 -I$(BCROOT)\\INCLUDE -I.",
      "",
      "%f.vbx: %f.obj %f.def %f.res vbapi.lib",
      "  $(LINK) $(LFLAGS) c0dl.obj %f.obj, %f.vbx, , vbapi.lib import.lib mathwl.lib cwl.lib, "
      "%f.def",
      "  $(RC) $(RFLAGS) %f.res %f.vbx",
      "",
      "%f.obj: %f.c %f.h vbapi.h",
      "  $(CC) $(CFLAGS) %f.c",
      "",
      "%f.res: %f.rc about.ico bmp8000.bmp bmp8001.bmp bmp8003.bmp bmp8006.bmp",
      "  $(RC) $(RFLAGS) -r %f.rc",
      "",
      "clean:",
      "  del %f.obj",
      "  del %f.res",
      "  del %f.vbx",
      "",
      "# The comment lines below only keep this project at the size of its template.",
  };
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// Pads a variant with comment lines ("#", rule, CR LF) to exactly `length` bytes.
bool PadTo(std::string& text, size_t length) {
  if (text.size() + 3 > length) return false;
  size_t pad = length - text.size();
  while (pad > 0) {
    size_t line = pad > 83 ? 80 : pad <= 80 ? pad : pad - 40;
    text += "#" + std::string(line - 3, '-') + "\r\n";
    pad -= line;
  }
  return text.size() == length;
}

// The variant lengths of ides.ide, file names of 1 to 8 characters.
constexpr size_t kVariantLengths[8] = {22525, 22526, 22523, 22528, 22525, 22526, 22519, 22524};

bool WriteOut(const std::string& dir, std::string_view name, const std::string& bytes) {
  std::string path = dir + "/" + std::string(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "quillon-support: cannot write %s\n", path.c_str());
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::fprintf(stderr, "quillon-support: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillon-support OUTDIR\n");
    return 2;
  }
  std::string dir = argv[1];
  std::string ide;
  for (int n = 1; n <= 8; ++n) {
    std::string variant = IdeProject(n);
    if (!PadTo(variant, kVariantLengths[n - 1])) {
      std::fprintf(stderr, "quillon-support: IDE project of %d is longer than its variant\n", n);
      return 1;
    }
    ide += variant;
  }
  bool ok = WriteOut(dir, "bmp8000.bmp", BitmapFile(ToolboxPicture(28, false, true))) &&
            WriteOut(dir, "bmp8001.bmp", BitmapFile(ToolboxPicture(28, true, true))) &&
            WriteOut(dir, "bmp8003.bmp", BitmapFile(ToolboxPicture(28, false, false))) &&
            WriteOut(dir, "bmp8006.bmp", BitmapFile(ToolboxPicture(22, false, false))) &&
            WriteOut(dir, "about.ico", IconFile(AboutIcon())) &&
            WriteOut(dir, "help.ico", IconFile(HelpIcon())) && WriteOut(dir, "ides.ide", ide);
  return ok ? 0 : 1;
}
