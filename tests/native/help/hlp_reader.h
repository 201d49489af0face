// A small reader of WinHelp 3.1 files for the compiler's tests: it reads back what a viewer
// reads (the directory, |SYSTEM, the chain of |TOPIC records, |CONTEXT searched through its
// index pages, keywords, titles, fonts, map numbers, pictures), written from the file
// format's description, independently of the compiler.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hlp {

struct Hotspot {
  bool popup = false;
  bool macro = false;
  bool plain = false;  // no hot spot colour
  int32_t hash = 0;
  std::string text;  // the text shown in it
  std::string macroText;
};

struct Paragraph {
  std::string text;        // text, with '\t' for a tab and '\n' for a line break
  std::vector<int> fonts;  // font numbers switched to, in order
  std::vector<Hotspot> hotspots;
  std::vector<std::pair<int, int>> bitmaps;  // picture number, 0 character / 1 left / 2 right
  unsigned bits = 0;
  int leftIndent = 0, firstIndent = 0;  // as stored (half points)
};

struct Topic {
  std::string title;
  std::vector<std::string> macros;
  // The TOPICOFFSET of its first character, by which the indexes name it: the block its first
  // paragraph begins in and the characters before that paragraph there.
  uint32_t offset = 0;
  bool headerInEarlierBlock = false;  // its header began in a block before its first paragraph's
  uint32_t browsePrev = 0xFFFFFFFF, browseNext = 0xFFFFFFFF;
  int nonScrolling = 0;  // paragraphs in its non-scrolling region
  std::vector<Paragraph> paragraphs;
  std::string Text() const {
    std::string s;
    for (const auto& p : paragraphs) s += p.text + "\n";
    return s;
  }
};

struct Font {
  int attributes = 0, halfPoints = 0, family = 0;
  std::string face;
  uint8_t rgb[3] = {0, 0, 0};
};

struct Picture {
  int type = 0, width = 0, height = 0, bitCount = 0;
};

struct File {
  std::map<std::string, std::vector<uint8_t>> files;
  bool compressed = false;           // |TOPIC's blocks LZ77-compressed
  std::vector<std::string> phrases;  // |Phrases
  int phraseRecords = 0;             // records whose text uses phrases
  std::string title, citation, copyright;
  std::optional<uint32_t> contents;
  bool hasIcon = false;
  std::vector<std::string> windowNames;
  std::vector<std::string> configMacros;
  std::vector<Topic> topics;
  std::vector<Font> fonts;
  std::map<std::string, std::vector<uint32_t>> keywords;
  std::map<uint32_t, std::string> titles;  // |TTLBTREE
  std::map<int32_t, uint32_t> map;         // |CTXOMAP
  std::vector<Picture> pictures;

  // The topic a TOPICOFFSET falls in, as the viewer finds it: the last one not after it.
  const Topic* TopicAt(uint32_t offset) const {
    const Topic* found = nullptr;
    for (const Topic& t : topics)
      if (t.offset <= offset && (!found || found->offset < t.offset)) found = &t;
    return found;
  }
  // |CONTEXT searched from its root page down, as the viewer does.
  std::optional<uint32_t> FindContext(int32_t hash) const;
  const Topic* TopicOfContext(const std::string& context) const;
  int contextLevels = 0;
  int contextEntries = 0;
};

int32_t Hash(const std::string& context);
// LZ77 data of a help file expanded.
std::vector<uint8_t> Lz77Expand(const uint8_t* p, const uint8_t* end);
File Read(const std::vector<uint8_t>& bytes);
File ReadPath(const std::string& path);

}  // namespace hlp
