// The .HLP file of WinHelp 3.1: an internal file system (a directory B+ tree of named
// internal files) holding |SYSTEM (title, contents topic, windows, icon), |TOPIC (the topics'
// records in 4 KB blocks, uncompressed), |CONTEXT (context-string hash to topic), |CTXOMAP
// ([MAP] numbers), |KWBTREE, |KWDATA and |KWMAP (keywords), |TTLBTREE (titles), |FONT and
// one |bmN per bitmap.
//
// Positions in |TOPIC come in two kinds, and the viewer needs both right:
//   a TOPICPOS names a byte: block * 0x4000 + 12 + offset in the block's data, used for the
//     chain of records;
//   a TOPICOFFSET names a character: block * 0x8000 + the characters of the display records
//     that begin in that block before it, used by every index (context strings, keywords,
//     titles, map numbers, the contents topic).
#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "base/little_endian.h"
#include "base/strings.h"
#include "help/compiler/help_model.h"

namespace hc {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr int kTopicBlockSize = 4096;                  // |TOPIC block, header included
constexpr int kTopicBlockData = kTopicBlockSize - 12;  // after the block header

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

// ---- B+ trees ---------------------------------------------------------------------------------

struct TreeEntry {
  std::vector<uint8_t> leaf;  // the whole leaf entry
  std::vector<uint8_t> key;   // the key as an index page repeats it
};

struct Tree {
  std::vector<uint8_t> bytes;
  std::vector<std::pair<uint32_t, uint16_t>> leaves;  // first entry number, page of each leaf
};

// Entries must come sorted as the tree's readers compare them.
Tree BuildTree(const std::vector<TreeEntry>& entries, unsigned pageSize, unsigned flags,
               const char* structure) {
  struct Page {
    std::vector<uint8_t> body;
    int count = 0;
    std::vector<uint8_t> firstKey;
    uint16_t firstChild = 0xFFFF;
  };
  std::vector<std::vector<Page>> levels(1);
  Tree tree;
  // Leaves: 8-byte header (free bytes, entries, previous page, next page).
  uint32_t entryNumber = 0;
  for (const TreeEntry& e : entries) {
    if (e.leaf.size() + 8 > pageSize)
      throw std::runtime_error("an index entry is longer than a page");
    if (levels[0].empty() || levels[0].back().body.size() + e.leaf.size() + 8 > pageSize) {
      levels[0].emplace_back();
      levels[0].back().firstKey = e.key;
      tree.leaves.emplace_back(entryNumber, uint16_t(levels[0].size() - 1));
    }
    Page& p = levels[0].back();
    p.body.insert(p.body.end(), e.leaf.begin(), e.leaf.end());
    ++p.count;
    ++entryNumber;
  }
  if (levels[0].empty()) {
    levels[0].emplace_back();
    tree.leaves.emplace_back(0, 0);
  }
  // Index levels: 6-byte header (free bytes, entries, first child); then (key, child).
  unsigned next = unsigned(levels[0].size());
  std::vector<uint16_t> numbers;  // page numbers of the level below
  for (unsigned i = 0; i < levels[0].size(); ++i) numbers.push_back(uint16_t(i));
  while (levels.back().size() > 1) {
    const std::vector<Page>& below = levels.back();
    std::vector<Page> level;
    std::vector<uint16_t> levelNumbers;
    for (size_t i = 0; i < below.size(); ++i) {
      std::vector<uint8_t> entry = below[i].firstKey;
      base::AppendLe16(entry, numbers[i]);
      if (level.empty() || level.back().body.size() + entry.size() + 6 > pageSize) {
        level.emplace_back();
        level.back().firstChild = numbers[i];
        level.back().firstKey = below[i].firstKey;
        levelNumbers.push_back(uint16_t(next++));
        continue;
      }
      level.back().body.insert(level.back().body.end(), entry.begin(), entry.end());
      ++level.back().count;
    }
    levels.push_back(std::move(level));
    numbers = levelNumbers;
  }
  const unsigned totalPages = next;
  Bytes out;
  out.U16(0x293B);
  out.U16(flags);
  out.U16(pageSize);
  out.Fixed(structure, 16);
  out.U16(0);               // must be zero
  out.U16(0);               // page splits
  out.U16(totalPages - 1);  // root page: the last one made
  out.U16(0xFFFF);
  out.U16(totalPages);
  out.U16(unsigned(levels.size()));
  out.U32(uint32_t(entries.size()));
  for (size_t l = 0; l < levels.size(); ++l) {
    for (size_t i = 0; i < levels[l].size(); ++i) {
      const Page& p = levels[l][i];
      const size_t start = out.Size();
      const unsigned header = l == 0 ? 8 : 6;
      out.U16(unsigned(pageSize - header - p.body.size()));
      out.U16(p.count);
      if (l == 0) {
        out.U16(i == 0 ? 0xFFFF : unsigned(i - 1));
        out.U16(i + 1 == levels[0].size() ? 0xFFFF : unsigned(i + 1));
      } else {
        out.U16(p.firstChild);
      }
      out.Raw(p.body);
      while (out.Size() < start + pageSize) out.U8(0);
    }
  }
  tree.bytes = std::move(out.Data());
  return tree;
}

std::vector<uint8_t> Le16(unsigned v) {
  std::vector<uint8_t> b;
  base::AppendLe16(b, v);
  return b;
}
std::vector<uint8_t> Le32(uint32_t v) {
  std::vector<uint8_t> b;
  base::AppendLe32(b, v);
  return b;
}
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<uint8_t> Sz(const std::string& s) {
  std::vector<uint8_t> v(s.begin(), s.end());
  v.push_back(0);
  return v;
}

// ---- |TOPIC -----------------------------------------------------------------------------------

struct Record {
  int type = 0;                // 2 topic header, 0x20 display text
  std::vector<uint8_t> data1;  // after the 21-byte link header
  std::vector<uint8_t> data2;
  unsigned characters = 0;  // what the record counts in TOPICOFFSETs
  int topic = -1;           // topic headers: the topic's number
  size_t position = 0;      // where it starts in the stream of block data
};

uint32_t TopicPos(size_t streamPos) {
  return uint32_t((streamPos / kTopicBlockData) * 0x4000 + 12 + streamPos % kTopicBlockData);
}

int HalfPoints(int twips) { return twips / 10; }

Record DisplayRecord(const Paragraph& p) {
  Bytes format, text;
  std::string current;
  unsigned characters = 0;
  // A command ends the text before it: its bytes, then its operands, go into `format`.
  auto command = [&](std::initializer_list<unsigned> bytes) {
    text.Sz(current);
    current.clear();
    for (unsigned b : bytes) format.U8(b);
  };
  for (const Item& it : p.items) {
    switch (it.kind) {
      case Item::Kind::Text:
        current += it.text;
        characters += unsigned(it.text.size());
        break;
      case Item::Kind::Font:
        command({0x80});
        format.U16(unsigned(it.number));
        break;
      case Item::Kind::LineBreak:
        command({0x81}), ++characters;
        break;
      case Item::Kind::Tab:
        command({0x83}), ++characters;
        break;
      case Item::Kind::Bitmap:
        // Picture by number (|bmN): size 4, "not embedded" 0, the number.
        command({0x86u + unsigned(it.align), 0x03, 0x08, 0x80, 0, 0});
        format.U16(unsigned(it.number));
        ++characters;
        break;
      case Item::Kind::HotspotStart: {
        const uint32_t hash = uint32_t(ContextHash(it.target));
        // 0xE2/0xE3 pop-up/jump; 0xE6/0xE7 the same without the hot spot's colour.
        command({(it.popup ? 0xE2u : 0xE3u) | (it.plain ? 4u : 0u)});
        format.U32(hash);
        break;
      }
      case Item::Kind::MacroHotspot: {
        const unsigned n = unsigned(it.text.size() + 1);
        command({0xC8});
        format.U16(n);
        format.Sz(it.text);
        break;
      }
      case Item::Kind::HotspotEnd:
        command({0x89});
        break;
    }
  }
  command({0x82});  // end of paragraph
  ++characters;
  characters = std::min(characters, 0x7FFFu);  // the most the record can say
  text.Sz(current);
  format.U8(0xFF);

  Bytes d1;
  d1.SignedLong(int32_t(text.Size()));
  d1.UnsignedShort(characters);
  d1.U8(0x00), d1.U8(0x80), d1.U16(0);
  unsigned bits = 0;
  if (p.spaceBefore) bits |= 0x0002;
  if (p.spaceAfter) bits |= 0x0004;
  if (p.leftIndent) bits |= 0x0010;
  if (p.rightIndent) bits |= 0x0020;
  if (p.firstIndent) bits |= 0x0040;
  if (!p.tabs.empty()) bits |= 0x0200;
  if (p.align == 1) bits |= 0x0400;
  if (p.align == 2) bits |= 0x0800;
  d1.U16(bits);
  if (p.spaceBefore) d1.SignedShort(HalfPoints(p.spaceBefore));
  if (p.spaceAfter) d1.SignedShort(HalfPoints(p.spaceAfter));
  if (p.leftIndent) d1.SignedShort(HalfPoints(p.leftIndent));
  if (p.rightIndent) d1.SignedShort(HalfPoints(p.rightIndent));
  if (p.firstIndent) d1.SignedShort(HalfPoints(p.firstIndent));
  if (!p.tabs.empty()) {
    d1.SignedShort(int(p.tabs.size()));
    for (int t : p.tabs) d1.UnsignedShort(unsigned(std::clamp(HalfPoints(t), 0, 0x3FFF)));
  }
  d1.Raw(format.Data());
  Record r;
  r.type = 0x20;
  r.data1 = std::move(d1.Data());
  r.data2 = std::move(text.Data());
  r.characters = characters;
  return r;
}

struct TopicStream {
  std::vector<uint8_t> file;           // |TOPIC
  std::vector<uint32_t> topicOffsets;  // TOPICOFFSET of each topic
};

// Browse sequences: topics with a + footnote, "name:order" or "order", chained in order of
// their sequence name and order text (ties in file order).
std::vector<std::pair<int, int>> BrowseLinks(const std::vector<Topic>& topics) {
  std::vector<std::pair<int, int>> links(topics.size(), {-1, -1});
  struct Entry {
    std::string group, order;
    int topic;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < int(topics.size()); ++i) {
    const std::string& b = topics[i].browse;
    if (b.empty()) continue;
    const size_t colon = b.find(':');
    Entry e{colon == std::string::npos ? "" : b.substr(0, colon),
            colon == std::string::npos ? b : b.substr(colon + 1), i};
    if (e.order == "auto") e.order.clear();
    entries.push_back(e);
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.group != b.group ? a.group < b.group : a.order < b.order;
  });
  for (size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].group != entries[i - 1].group) continue;
    links[entries[i].topic].first = entries[i - 1].topic;
    links[entries[i - 1].topic].second = entries[i].topic;
  }
  return links;
}

TopicStream BuildTopics(const HelpFile& help) {
  std::vector<Record> records;
  std::vector<size_t> headerIndex;
  for (size_t t = 0; t < help.topics.size(); ++t) {
    const Topic& topic = help.topics[t];
    Record h;
    h.type = 2;
    h.topic = int(t);
    Bytes title;
    title.Str(topic.title);
    for (const std::string& m : topic.macros) title.U8(0), title.Str(m);
    if (!topic.macros.empty()) title.U8(0);
    h.data2 = std::move(title.Data());
    h.data1.assign(28, 0);  // filled once positions are known
    headerIndex.push_back(records.size());
    records.push_back(std::move(h));
    for (const Paragraph& p : topic.paragraphs) records.push_back(DisplayRecord(p));
    if (topic.paragraphs.empty()) records.push_back(DisplayRecord(Paragraph{}));
  }
  // Positions in the stream, and TOPICOFFSETs. A topic's TOPICOFFSET is that of its first
  // character, in the block its first paragraph begins in: a header that is the last record
  // begun in a block has its topic's position at the start of the next one, where a viewer
  // counting characters finds the paragraph, and the header through the block's last-header
  // link. (Counted in the header's block instead, the position would lie past every record
  // begun there.)
  size_t pos = 0;
  std::vector<uint32_t> topicOffsets(help.topics.size(), 0);
  size_t block = SIZE_MAX;
  uint32_t chars = 0;
  int waiting = -1;  // the topic whose header is passed and whose first paragraph is not yet
  for (Record& r : records) {
    r.position = pos;
    if (pos / kTopicBlockData != block) block = pos / kTopicBlockData, chars = 0;
    if (r.type == 2) {
      waiting = r.topic;
    } else if (waiting >= 0) {
      topicOffsets[waiting] = uint32_t(block * 0x8000 + chars);
      waiting = -1;
    }
    chars += r.characters;
    pos += 21 + r.data1.size() + r.data2.size();
  }
  const auto browse = BrowseLinks(help.topics);
  // Topic headers: size, browse links, number, regions, next topic.
  for (size_t t = 0; t < headerIndex.size(); ++t) {
    Record& h = records[headerIndex[t]];
    const size_t first = headerIndex[t];
    const size_t last = t + 1 < headerIndex.size() ? headerIndex[t + 1] : records.size();
    const size_t end = last < records.size() ? records[last].position : pos;
    Bytes d;
    d.U32(uint32_t(end - h.position));
    d.U32(browse[t].first < 0 ? kNone : topicOffsets[browse[t].first]);
    d.U32(browse[t].second < 0 ? kNone : topicOffsets[browse[t].second]);
    d.U32(uint32_t(t));
    d.U32(kNone);  // no non-scrolling region
    d.U32(first + 1 < last ? TopicPos(records[first + 1].position) : kNone);
    d.U32(last < records.size() ? TopicPos(records[last].position) : kNone);
    h.data1 = std::move(d.Data());
  }
  // The stream of records, then cut into blocks.
  Bytes stream;
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    const uint32_t size1 = uint32_t(21 + r.data1.size());
    stream.U32(uint32_t(size1 + r.data2.size()));
    stream.U32(uint32_t(r.data2.size()));
    stream.U32(i == 0 ? kNone : TopicPos(records[i - 1].position));
    stream.U32(i + 1 < records.size() ? TopicPos(records[i + 1].position) : kNone);
    stream.U32(size1);
    stream.U8(unsigned(r.type));
    stream.Raw(r.data1);
    stream.Raw(r.data2);
  }
  const std::vector<uint8_t>& s = stream.Data();
  const size_t blocks = std::max<size_t>(1, (s.size() + kTopicBlockData - 1) / kTopicBlockData);
  Bytes out;
  size_t r = 0;  // the first record not yet begun
  uint32_t lastLink = kNone, lastHeader = kNone;
  for (size_t b = 0; b < blocks; ++b) {
    const size_t begin = b * kTopicBlockData, stop = begin + kTopicBlockData;
    uint32_t firstLink = kNone;
    size_t i = r;
    if (i < records.size() && records[i].position < stop) firstLink = TopicPos(records[i].position);
    out.U32(lastLink);
    out.U32(firstLink);
    out.U32(lastHeader);
    for (; r < records.size() && records[r].position < stop; ++r) {
      lastLink = TopicPos(records[r].position);
      if (records[r].type == 2) lastHeader = lastLink;
    }
    for (size_t k = begin; k < stop; ++k) out.U8(k < s.size() ? s[k] : 0);
  }
  return {std::move(out.Data()), topicOffsets};
}

// ---- the other internal files ---------------------------------------------------------------

std::vector<uint8_t> SystemFile(const HelpFile& help,
                                const std::map<std::string, uint32_t>& contexts) {
  Bytes s;
  s.U16(0x036C);
  s.U16(21);  // WinHelp 3.1
  s.U16(1);
  s.U32(help.date);
  s.U16(0);  // topics uncompressed, 4 KB blocks
  auto record = [&](unsigned type, const std::vector<uint8_t>& data) {
    s.U16(type);
    s.U16(unsigned(data.size()));
    s.Raw(data);
  };
  record(1, Sz(help.title));
  if (!help.copyright.empty()) record(2, Sz(help.copyright));
  if (!help.contents.empty()) {
    if (auto it = contexts.find(help.contents); it != contexts.end()) record(3, Le32(it->second));
  }
  for (const std::string& m : help.configMacros) record(4, Sz(m));
  if (!help.icon.empty()) record(5, help.icon);
  for (const WindowDef& w : help.windows) {
    Bytes d;
    unsigned flags = 0x0001 | 0x0002;
    if (!w.caption.empty()) flags |= 0x0004;
    if (w.hasPosition) flags |= 0x0008 | 0x0010 | 0x0020 | 0x0040;
    if (w.hasMaximize) flags |= 0x0080;
    if (w.hasScrollColor) flags |= 0x0100;
    if (w.hasNonScrollColor) flags |= 0x0200;
    d.U16(flags);
    d.Fixed(w.name == "main" ? "main" : "secondary", 10);
    d.Fixed(w.name, 9);
    d.Fixed(w.caption, 51);
    d.U16(unsigned(w.x)), d.U16(unsigned(w.y)), d.U16(unsigned(w.width)), d.U16(unsigned(w.height));
    d.U16(unsigned(w.maximize));
    d.U32(w.scrollColor);
    d.U32(w.nonScrollColor);
    record(6, d.Data());
  }
  if (!help.citation.empty()) record(8, Sz(help.citation));
  return std::move(s.Data());
}

std::vector<uint8_t> FontFile(const HelpFile& help) {
  std::vector<std::string> faces;
  std::vector<FontFormat> fonts = help.fonts;
  if (fonts.empty()) fonts.emplace_back();
  for (const FontFormat& f : fonts)
    if (std::find(faces.begin(), faces.end(), f.face) == faces.end()) faces.push_back(f.face);
  constexpr unsigned kFaceSize = 20;
  Bytes b;
  b.U16(unsigned(faces.size()));
  b.U16(unsigned(fonts.size()));
  b.U16(8);
  b.U16(unsigned(8 + kFaceSize * faces.size()));
  for (const std::string& f : faces) b.Fixed(f.substr(0, kFaceSize - 1), kFaceSize);
  for (const FontFormat& f : fonts) {
    b.U8((f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0) | (f.strike ? 8 : 0));
    b.U8(unsigned(std::clamp(f.halfPoints, 1, 255)));
    // The viewer knows the families 1 to 5; a face of no family (nil, tech) is a swiss one.
    b.U8(f.family >= 1 && f.family <= 5 ? unsigned(f.family) : 3u);
    b.U16(unsigned(std::find(faces.begin(), faces.end(), f.face) - faces.begin()));
    b.U8(f.red), b.U8(f.green), b.U8(f.blue);
    b.U8(255), b.U8(255), b.U8(255);
  }
  return std::move(b.Data());
}

std::vector<uint8_t> PictureFile(const Picture& p) {
  const unsigned colors = unsigned(p.palette.size() / 4);
  Bytes head;  // from the picture type to the hot spot offset
  head.U8(6);  // device-independent bitmap
  head.U8(0);  // not packed
  head.UnsignedLong(96), head.UnsignedLong(96);
  head.UnsignedShort(1);
  head.UnsignedShort(unsigned(p.bitCount));
  head.UnsignedLong(uint32_t(p.width)), head.UnsignedLong(uint32_t(p.height));
  head.UnsignedLong(colors);
  head.UnsignedLong(0);
  head.UnsignedLong(uint32_t(p.bits.size()));
  head.UnsignedLong(0);  // no hot spots
  const uint32_t dataOffset = uint32_t(head.Size() + 8 + p.palette.size());
  head.U32(dataOffset);
  head.U32(0);
  Bytes f;
  f.U16(0x506C);
  f.U16(1);
  f.U32(8);
  f.Raw(head.Data());
  f.Raw(p.palette);
  f.Raw(p.bits);
  return std::move(f.Data());
}

}  // namespace

int32_t ContextHash(const std::string& context) {
  uint32_t hash = 0;
  for (unsigned char c : context) {
    unsigned x = 0;
    if (c >= 'A' && c <= 'Z')
      x = c - 'A' + 17;
    else if (c >= 'a' && c <= 'z')
      x = c - 'a' + 17;
    else if (c >= '1' && c <= '9')
      x = c - '0';
    else if (c == '0')
      x = 10;
    else if (c == '.')
      x = 12;
    else if (c == '_')
      x = 13;
    if (x) hash = hash * 43 + x;
  }
  return int32_t(hash);
}

std::vector<uint8_t> WriteHelpFile(const HelpFile& help) {
  const TopicStream topics = BuildTopics(help);
  std::map<std::string, std::vector<uint8_t>> files;  // sorted as the directory compares names
  files["|TOPIC"] = topics.file;

  // Context strings, compared without regard to case as their hash is.
  std::map<std::string, uint32_t> contextOffsets;
  std::map<int32_t, uint32_t> byHash;
  for (size_t t = 0; t < help.topics.size(); ++t)
    for (const std::string& c : help.topics[t].contexts) {
      contextOffsets.emplace(c, topics.topicOffsets[t]);
      byHash.emplace(ContextHash(c), topics.topicOffsets[t]);
    }
  {
    std::vector<TreeEntry> entries;
    for (const auto& [hash, offset] : byHash)
      entries.push_back({Le32(uint32_t(hash)) + Le32(offset), Le32(uint32_t(hash))});
    // The map orders hashes as signed numbers, as the viewer compares them.
    files["|CONTEXT"] = BuildTree(entries, 2048, 0x0002, "L4").bytes;
  }
  files["|SYSTEM"] = SystemFile(help, contextOffsets);
  files["|FONT"] = FontFile(help);
  {
    std::vector<TreeEntry> entries;
    for (size_t t = 0; t < help.topics.size(); ++t)
      entries.push_back(
          {Le32(topics.topicOffsets[t]) + Sz(help.topics[t].title), Le32(topics.topicOffsets[t])});
    files["|TTLBTREE"] = BuildTree(entries, 2048, 0x0002, "Lz").bytes;
  }
  {
    // Written always, with no entries when the project has no [MAP], as the original
    // compiler does: a viewer may count on finding it in every help file.
    Bytes m;
    m.U16(unsigned(help.map.size()));
    for (const auto& [context, number] : help.map) {
      auto it = contextOffsets.find(context);
      m.U32(uint32_t(number));
      m.U32(it == contextOffsets.end() ? kNone : it->second);
    }
    files["|CTXOMAP"] = std::move(m.Data());
  }
  // Keywords: one entry per keyword (spelled as first met), each with its topics.
  std::vector<std::pair<std::string, std::vector<uint32_t>>> keywords;
  for (size_t t = 0; t < help.topics.size(); ++t)
    for (const std::string& k : help.topics[t].keywords) {
      auto it = std::find_if(keywords.begin(), keywords.end(),
                             [&](const auto& e) { return base::EqualNoCase(e.first, k); });
      if (it == keywords.end()) it = keywords.insert(keywords.end(), {k, {}});
      if (std::find(it->second.begin(), it->second.end(), topics.topicOffsets[t]) ==
          it->second.end())
        it->second.push_back(topics.topicOffsets[t]);
    }
  if (!keywords.empty()) {
    std::stable_sort(keywords.begin(), keywords.end(), [](const auto& a, const auto& b) {
      return base::LessNoCase(a.first, b.first);
    });
    Bytes data;
    std::vector<TreeEntry> entries;
    for (const auto& [word, offsets] : keywords) {
      entries.push_back(
          {Sz(word) + Le16(unsigned(offsets.size())) + Le32(uint32_t(data.Size())), Sz(word)});
      for (uint32_t o : offsets) data.U32(o);
    }
    const Tree tree = BuildTree(entries, 2048, 0x0002, "F24");
    files["|KWBTREE"] = tree.bytes;
    files["|KWDATA"] = std::move(data.Data());
    Bytes map;
    map.U16(unsigned(tree.leaves.size()));
    for (const auto& [first, page] : tree.leaves) map.U32(first), map.U16(page);
    files["|KWMAP"] = std::move(map.Data());
  }
  for (size_t i = 0; i < help.pictures.size(); ++i)
    files["|bm" + std::to_string(i)] = PictureFile(help.pictures[i]);

  // The file: header, the internal files each behind its 9-byte header, the directory last.
  Bytes out;
  out.U32(0x00035F3F);
  out.U32(0);  // directory start, below
  out.U32(kNone);
  out.U32(0);  // file size, below
  std::vector<TreeEntry> directory;
  for (const auto& [name, data] :
       files) {  // std::map: in strcmp order, as the viewer looks them up
    directory.push_back({Sz(name) + Le32(uint32_t(out.Size())), Sz(name)});
    out.U32(uint32_t(9 + data.size()));
    out.U32(uint32_t(data.size()));
    out.U8(4);
    out.Raw(data);
  }
  const std::vector<uint8_t> dir = BuildTree(directory, 1024, 0x0402, "z4").bytes;
  out.Put32(4, uint32_t(out.Size()));
  out.U32(uint32_t(9 + dir.size()));
  out.U32(uint32_t(dir.size()));
  out.U8(4);
  out.Raw(dir);
  out.Put32(12, uint32_t(out.Size()));
  return std::move(out.Data());
}

}  // namespace hc
