// What the help compiler knows of a help file between reading its sources and writing the
// .HLP: topics made of paragraphs, paragraphs made of text and commands, the fonts they use,
// the bitmaps they show, and the project's options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hc {

// A character format as the viewer draws it: one entry of the |FONT file.
struct FontFormat {
  std::string face = "Helv";
  int family = 3;       // 1 modern, 2 roman, 3 swiss, 4 script, 5 decorative, 0 none (written as 3)
  int halfPoints = 24;  // RTF's default of 12 points
  bool bold = false, italic = false, underline = false, strike = false;
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const FontFormat&) const = default;
};

// One element of a paragraph, in reading order.
struct Item {
  enum class Kind {
    Text,          // text in the current font
    Font,          // switch to font `number`
    LineBreak,     // \line
    Tab,           // \tab
    Bitmap,        // {bmc}/{bml}/{bmr}: picture `number`, `align` 0 character, 1 left, 2 right
    HotspotStart,  // jump (or pop-up when `popup`) to the context string `target`
    MacroHotspot,  // a hotspot that runs the macro `text`
    HotspotEnd,
  };
  Kind kind = Kind::Text;
  std::string text;    // Text, MacroHotspot
  std::string target;  // HotspotStart: the context string, as written
  bool popup = false;
  bool plain = false;  // HotspotStart: shown in the text's own colour, not as a hot spot
  int number = 0;      // Font, Bitmap
  int align = 0;       // Bitmap
  int line = 0;        // where it stands in its source file (for messages)
};

struct Paragraph {
  // Measures in twips, as the RTF gives them.
  int leftIndent = 0, rightIndent = 0, firstIndent = 0, spaceBefore = 0, spaceAfter = 0;
  int align = 0;          // 0 left, 1 right, 2 centred
  bool keepn = false;     // \keepn: at the start of its topic, in the non-scrolling region
  std::vector<int> tabs;  // left tab stops, twips
  std::vector<Item> items;
};

struct Topic {
  std::string title;
  std::vector<std::string> contexts;  // # footnotes, as written
  std::vector<int> contextLines;      // the line of each
  std::vector<std::string> keywords;  // K footnotes
  std::string browse;                 // + footnote
  std::vector<std::string> macros;    // ! footnotes: run when the topic opens
  std::vector<Paragraph> paragraphs;
  std::string file;  // where the topic begins, for messages
  int line = 0;
};

// A bitmap as the |bmN file stores it: a device-independent bitmap, bottom-up rows.
struct Picture {
  int width = 0, height = 0, bitCount = 0, colorsUsed = 0;
  std::vector<uint8_t> palette;  // RGBQUADs
  std::vector<uint8_t> bits;     // rows padded to 4 bytes, bottom row first
};

// The viewer's secondary or main window, from [WINDOWS].
struct WindowDef {
  std::string name, caption;
  bool hasPosition = false;
  int x = 0, y = 0, width = 0, height = 0;
  bool hasMaximize = false;
  int maximize = 0;
  bool hasScrollColor = false, hasNonScrollColor = false;
  uint32_t scrollColor = 0, nonScrollColor = 0;  // 0x00BBGGRR
};

// How the topics are stored: as they are, LZ77-compressed, or compressed with phrases too.
enum class Compression { None, Lz77, Phrases };

struct HelpFile {
  std::string title, copyright, citation;
  Compression compression = Compression::None;
  std::string contents;       // context string of the contents topic; "" the first topic
  std::vector<uint8_t> icon;  // an .ICO file of one image, or empty
  std::vector<std::string> configMacros;
  std::vector<WindowDef> windows;
  std::vector<std::pair<std::string, int32_t>> map;  // context string, number
  std::vector<FontFormat> fonts;
  std::vector<Picture> pictures;
  std::vector<Topic> topics;
  uint32_t date = 0;  // seconds since 1970
};

}  // namespace hc
