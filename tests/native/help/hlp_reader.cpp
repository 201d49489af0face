#include "hlp_reader.h"

#include "base/little_endian.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace hlp {
namespace {

struct Cursor {
  const uint8_t* p;
  const uint8_t* end;
  void Need(size_t n) const {
    if (p + n > end) throw std::runtime_error("read past the end of a structure");
  }
  unsigned U8() {
    Need(1);
    return *p++;
  }
  unsigned U16() {
    Need(2);
    unsigned v = base::LoadLe16(p, 0);
    p += 2;
    return v;
  }
  uint32_t U32() {
    Need(4);
    uint32_t v = base::LoadLe32(p, 0);
    p += 4;
    return v;
  }
  std::string Sz() {
    const uint8_t* z = static_cast<const uint8_t*>(std::memchr(p, 0, size_t(end - p)));
    if (!z) throw std::runtime_error("unterminated string");
    std::string s(p, z);
    p = z + 1;
    return s;
  }
  // The packed numbers (low bit set: the long form).
  int32_t CLong() {
    return (*p & 1) ? int32_t((int64_t(U32()) - 0x80000000LL) / 2) : (int32_t(U16()) - 0x8000) / 2;
  }
  uint32_t CULong() { return (*p & 1) ? U32() / 2 : U16() / 2; }
  // The two-byte form is halved rounding down, then 0x4000 taken off: help files from the
  // original compiler store -v as 0x8001 - 2v. (Wine's viewer halves toward zero and reads
  // such a value half a point short; Windows reads it as written.)
  int CShort() { return (*p & 1) ? int(U16() >> 1) - 0x4000 : int(U8() >> 1) - 0x40; }
  unsigned CUShort() { return (*p & 1) ? U16() / 2 : U8() / 2; }
};

unsigned Get16(const std::vector<uint8_t>& d, size_t at) {
  (void)d.at(at + 1);  // a field past the end is a damaged file
  return base::LoadLe16(d, at);
}
uint32_t Get32(const std::vector<uint8_t>& d, size_t at) {
  (void)d.at(at + 3);
  return base::LoadLe32(d, at);
}

// The entries of a B+ tree's leaves, in order; `entry` reads one and returns its size.
template <typename F>
void Leaves(const std::vector<uint8_t>& t, F entry, int* levelsOut = nullptr) {
  if (Get16(t, 0) != 0x293B) throw std::runtime_error("not a B+ tree");
  const unsigned pageSize = Get16(t, 4), root = Get16(t, 26), levels = Get16(t, 32);
  if (levelsOut) *levelsOut = int(levels);
  unsigned page = root;
  for (unsigned l = 1; l < levels; ++l) page = Get16(t, 38 + page * pageSize + 4);
  while (page != 0xFFFF) {
    const size_t at = 38 + size_t(page) * pageSize;
    const unsigned n = Get16(t, at + 2);
    Cursor c{t.data() + at + 8, t.data() + at + pageSize};
    for (unsigned i = 0; i < n; ++i) entry(c);
    page = Get16(t, at + 6);
  }
}

}  // namespace

std::vector<uint8_t> Lz77Expand(const uint8_t* p, const uint8_t* end) {
  std::vector<uint8_t> out;
  while (p < end) {
    unsigned flags = *p++;
    for (int i = 0; i < 8 && p < end; ++i, flags >>= 1) {
      if (flags & 1) {
        if (end - p < 2) throw std::runtime_error("a back reference cut short");
        const unsigned code = base::LoadLe16(p, 0);
        p += 2;
        const size_t length = 3 + (code >> 12), distance = (code & 0xFFF) + 1;
        if (distance > out.size()) throw std::runtime_error("a back reference before the start");
        for (size_t k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
      } else {
        out.push_back(*p++);
      }
    }
  }
  return out;
}

namespace {

// A record's stored text with its phrases written out: a byte from 1 to 15 and the next are a
// phrase's code, 0x100 plus twice its number, plus one for a space after it.
std::string ExpandPhrases(const uint8_t* p, const uint8_t* end,
                          const std::vector<std::string>& phrases) {
  std::string out;
  while (p < end) {
    if (*p == 0 || *p >= 0x10) {
      out += char(*p++);
      continue;
    }
    if (end - p < 2) throw std::runtime_error("a phrase code cut short");
    const unsigned code = unsigned(p[0]) << 8 | p[1];
    p += 2;
    const size_t n = (code - 0x100) / 2;
    if (n >= phrases.size()) throw std::runtime_error("a phrase code past the phrase table");
    out += phrases[n];
    if (code & 1) out += ' ';
  }
  return out;
}

}  // namespace

int32_t Hash(const std::string& context) {
  uint32_t h = 0;
  for (unsigned char c : context) {
    int x = 0;
    if (std::isalpha(c))
      x = std::toupper(c) - 'A' + 17;
    else if (c >= '1' && c <= '9')
      x = c - '0';
    else if (c == '0')
      x = 10;
    else if (c == '.')
      x = 12;
    else if (c == '_')
      x = 13;
    if (x) h = h * 43 + uint32_t(x);
  }
  return int32_t(h);
}

std::optional<uint32_t> File::FindContext(int32_t hash) const {
  auto it = files.find("|CONTEXT");
  if (it == files.end()) return std::nullopt;
  const std::vector<uint8_t>& t = it->second;
  const unsigned pageSize = Get16(t, 4), levels = Get16(t, 32);
  unsigned page = Get16(t, 26);
  for (unsigned l = 1; l < levels; ++l) {
    const size_t at = 38 + size_t(page) * pageSize;
    const unsigned n = Get16(t, at + 2);
    unsigned child = Get16(t, at + 4);
    for (unsigned i = 0; i < n; ++i) {
      const int32_t key = int32_t(Get32(t, at + 6 + i * 6));
      if (key > hash) break;
      child = Get16(t, at + 6 + i * 6 + 4);
    }
    page = child;
  }
  const size_t at = 38 + size_t(page) * pageSize;
  const unsigned n = Get16(t, at + 2);
  for (unsigned i = 0; i < n; ++i)
    if (int32_t(Get32(t, at + 8 + i * 8)) == hash) return Get32(t, at + 8 + i * 8 + 4);
  return std::nullopt;
}

const Topic* File::TopicOfContext(const std::string& context) const {
  auto o = FindContext(Hash(context));
  return o ? TopicAt(*o) : nullptr;
}

File Read(const std::vector<uint8_t>& d) {
  File f;
  if (d.size() < 16 || Get32(d, 0) != 0x00035F3F) throw std::runtime_error("not a help file");
  if (Get32(d, 12) != d.size()) throw std::runtime_error("the header's file size is wrong");
  const uint32_t dir = Get32(d, 4);
  std::vector<uint8_t> dirTree(d.begin() + dir + 9, d.begin() + dir + 9 + Get32(d, dir + 4));
  std::string last;
  Leaves(dirTree, [&](Cursor& c) {
    const std::string name = c.Sz();
    const uint32_t at = c.U32();
    if (!last.empty() && !(last < name)) throw std::runtime_error("directory out of order");
    last = name;
    const uint32_t reserved = Get32(d, at), used = Get32(d, at + 4);
    if (reserved < used + 9 || at + reserved > d.size())
      throw std::runtime_error("internal file " + name + " does not fit");
    f.files[name].assign(d.begin() + at + 9, d.begin() + at + 9 + used);
  });

  const std::vector<uint8_t>& sys = f.files.at("|SYSTEM");
  if (Get16(sys, 0) != 0x036C || Get16(sys, 2) != 21 || Get16(sys, 4) != 1)
    throw std::runtime_error("bad |SYSTEM");
  const unsigned flags = Get16(sys, 10);
  if (flags != 0 && flags != 4) throw std::runtime_error("topic blocks of an unknown kind");
  f.compressed = flags == 4;
  for (size_t at = 12; at + 4 <= sys.size();) {
    const unsigned type = Get16(sys, at), size = Get16(sys, at + 2);
    Cursor c{sys.data() + at + 4, sys.data() + at + 4 + size};
    switch (type) {
      case 1:
        f.title = c.Sz();
        break;
      case 2:
        f.copyright = c.Sz();
        break;
      case 3:
        f.contents = c.U32();
        break;
      case 4:
        f.configMacros.push_back(c.Sz());
        break;
      case 5:
        f.hasIcon = true;
        break;
      case 6: {
        if (size != 90) throw std::runtime_error("window record of the wrong size");
        f.windowNames.push_back(
            std::string(reinterpret_cast<const char*>(sys.data() + at + 4 + 12)));
        break;
      }
      case 8:
        f.citation = c.Sz();
        break;
    }
    at += 4 + size;
  }

  const std::vector<uint8_t>& font = f.files.at("|FONT");
  const unsigned faces = Get16(font, 0), descs = Get16(font, 2), faceAt = Get16(font, 4),
                 descAt = Get16(font, 6);
  const unsigned faceLen = (descAt - faceAt) / faces;
  for (unsigned i = 0; i < descs; ++i) {
    const size_t at = descAt + i * 11;
    Font x;
    x.attributes = font.at(at);
    x.halfPoints = font.at(at + 1);
    x.family = font.at(at + 2);
    const unsigned face = Get16(font, at + 3);
    x.face = std::string(reinterpret_cast<const char*>(font.data() + faceAt + face * faceLen));
    x.rgb[0] = font.at(at + 5), x.rgb[1] = font.at(at + 6), x.rgb[2] = font.at(at + 7);
    f.fonts.push_back(x);
  }

  if (f.files.count("|Phrases")) {
    const std::vector<uint8_t>& ph = f.files.at("|Phrases");
    const unsigned n = Get16(ph, 0);
    if (Get16(ph, 2) != 0x0100) throw std::runtime_error("bad |Phrases");
    const uint32_t size = Get32(ph, 4);
    const size_t packedAt = 8 + 2 * (size_t(n) + 1);
    if (packedAt > ph.size()) throw std::runtime_error("|Phrases cut short");
    const std::vector<uint8_t> text = Lz77Expand(ph.data() + packedAt, ph.data() + ph.size());
    if (text.size() != size) throw std::runtime_error("|Phrases expands to the wrong size");
    for (unsigned i = 0; i < n; ++i) {
      const size_t b = Get16(ph, 8 + 2 * i) - 2 * (n + 1), e = Get16(ph, 10 + 2 * i) - 2 * (n + 1);
      if (b > e || e > text.size()) throw std::runtime_error("a phrase outside |Phrases");
      f.phrases.emplace_back(text.begin() + long(b), text.begin() + long(e));
    }
  }

  // |TOPIC: blocks of 4096 bytes, 12 of header; the data of the blocks is one stream. The
  // blocks of a compressed file are expanded one by one, each to its end (the last may be
  // shorter), as a viewer does: a record that runs on into the next block finds its rest only
  // if the block was filled to its last byte.
  const std::vector<uint8_t>& topic = f.files.at("|TOPIC");
  if (!f.compressed && topic.size() % 4096)
    throw std::runtime_error("|TOPIC is not made of whole blocks");
  std::vector<uint8_t> stream;
  std::vector<size_t> blockStart, blockSize;
  for (size_t b = 0; b < topic.size(); b += 4096) {
    const size_t end = std::min(topic.size(), b + 4096);
    if (end - b < 0x44) throw std::runtime_error("a |TOPIC block shorter than a viewer reads");
    blockStart.push_back(stream.size());
    if (f.compressed) {
      const std::vector<uint8_t> data = Lz77Expand(topic.data() + b + 12, topic.data() + end);
      stream.insert(stream.end(), data.begin(), data.end());
    } else {
      stream.insert(stream.end(), topic.begin() + long(b) + 12, topic.begin() + long(end));
    }
    blockSize.push_back(stream.size() - blockStart.back());
  }
  std::vector<uint32_t> records, headers;  // TOPICPOS of every record, of every topic header
  struct HeaderLinks {
    uint32_t nonScroll, scroll, next;
  };
  std::vector<HeaderLinks> headerLinks;
  uint32_t ref = 12;
  size_t oldBlock = SIZE_MAX;
  uint32_t chars = 0;
  uint32_t previous = 0xFFFFFFFF;
  while (ref != 0xFFFFFFFF) {
    const size_t block = (ref - 12) >> 14, offset = (ref - 12) & 0x3FFF;
    if (block >= blockStart.size() || offset >= blockSize[block])
      throw std::runtime_error("a record beyond its block");
    const size_t pos = blockStart[block] + offset;
    if (pos + 21 > stream.size()) throw std::runtime_error("a record beyond |TOPIC");
    if (block != oldBlock) oldBlock = block, chars = 0;
    const uint32_t size = Get32(stream, pos), len2 = Get32(stream, pos + 4),
                   prev = Get32(stream, pos + 8), next = Get32(stream, pos + 12),
                   len1 = Get32(stream, pos + 16);
    const unsigned type = stream.at(pos + 20);
    if (prev != previous) throw std::runtime_error("a record's previous link is wrong");
    if (size < len1 || pos + size > stream.size())
      throw std::runtime_error("a record's sizes do not add up");
    const uint8_t* base = stream.data() + pos;
    // The text as stored, or with its phrases written out when it is stored shorter.
    std::string data2(base + len1, base + size);
    if (size - len1 != len2) {
      if (f.phrases.empty() || size - len1 > len2)
        throw std::runtime_error("a record's sizes do not add up");
      data2 = ExpandPhrases(base + len1, base + size, f.phrases);
      if (data2.size() != len2) throw std::runtime_error("a record's phrases expand wrongly");
      ++f.phraseRecords;
    }
    const uint8_t* text2 = reinterpret_cast<const uint8_t*>(data2.data());
    records.push_back(ref);
    if (type == 2) {
      headers.push_back(ref);
      headerLinks.push_back({Get32(stream, pos + 21 + 16), Get32(stream, pos + 21 + 20),
                             Get32(stream, pos + 21 + 24)});
      Topic t;
      t.offset = uint32_t(block * 0x8000 + chars);
      t.browsePrev = Get32(stream, pos + 21 + 4);
      t.browseNext = Get32(stream, pos + 21 + 8);
      const std::string& text = data2;
      size_t z = text.find('\0');
      t.title = text.substr(0, z);
      while (z != std::string::npos && z + 1 < text.size()) {
        size_t e = text.find('\0', z + 1);
        t.macros.push_back(
            text.substr(z + 1, e == std::string::npos ? std::string::npos : e - z - 1));
        z = e;
      }
      f.topics.push_back(t);
    } else if (type == 0x20) {
      if (f.topics.empty()) throw std::runtime_error("text before the first topic");
      if (f.topics.back().paragraphs.empty()) {
        f.topics.back().offset = uint32_t(block * 0x8000 + chars);
        f.topics.back().headerInEarlierBlock = (headers.back() - 12) >> 14 != block;
      }
      Cursor c{base + 21, base + len1};
      const int32_t textSize = c.CLong();
      const unsigned length = c.CUShort();
      if (uint32_t(textSize) != len2) throw std::runtime_error("a paragraph's text size is wrong");
      c.U8(), c.U8(), c.U16();
      Paragraph p;
      p.bits = c.U16();
      if (p.bits & 0x0001) c.CLong();
      if (p.bits & 0x0002) c.CShort();
      if (p.bits & 0x0004) c.CShort();
      if (p.bits & 0x0008) c.CShort();
      if (p.bits & 0x0010) p.leftIndent = c.CShort();
      if (p.bits & 0x0020) c.CShort();
      if (p.bits & 0x0040) p.firstIndent = c.CShort();
      if (p.bits & 0x0100) c.U8(), c.U16();
      if (p.bits & 0x0200) {
        const int n = c.CShort();
        for (int i = 0; i < n; ++i)
          if (c.CUShort() & 0x4000) c.CUShort();
      }
      Cursor text{text2, text2 + len2};
      unsigned counted = 0;
      Hotspot* open = nullptr;
      for (;;) {
        const std::string s = text.Sz();
        p.text += s;
        counted += unsigned(s.size());
        if (open) open->text += s;
        const unsigned cmd = c.U8();
        if (cmd == 0xFF) break;
        switch (cmd) {
          case 0x80:
            p.fonts.push_back(int(c.U16()));
            break;
          case 0x81:
            p.text += '\n', ++counted;
            break;
          case 0x82:
            ++counted;
            break;
          case 0x83:
            p.text += '\t', ++counted;
            break;
          case 0x86:
          case 0x87:
          case 0x88: {
            if (c.U8() != 0x03) throw std::runtime_error("a picture of an unknown kind");
            if (c.CLong() != 4) throw std::runtime_error("a picture reference of the wrong size");
            if (c.U16() != 0) throw std::runtime_error("an embedded picture");
            p.bitmaps.push_back({int(c.U16()), int(cmd - 0x86)});
            ++counted;
            break;
          }
          case 0x89:
            if (!open) throw std::runtime_error("a hot spot ends that never began");
            open = nullptr;
            break;
          case 0xE2:
          case 0xE3:
          case 0xE6:
          case 0xE7:
            p.hotspots.push_back({(cmd & 1) == 0, false, (cmd & 4) != 0, int32_t(c.U32()), "", ""});
            open = &p.hotspots.back();
            break;
          case 0xC8: {
            const unsigned n = c.U16();
            c.Need(n);
            Hotspot h;
            h.macro = true;
            h.macroText = std::string(reinterpret_cast<const char*>(c.p));
            c.p += n;
            p.hotspots.push_back(h);
            open = &p.hotspots.back();
            break;
          }
          default:
            throw std::runtime_error("an unknown command in a paragraph");
        }
      }
      if (open) throw std::runtime_error("a hot spot without its end");
      if (counted != length) throw std::runtime_error("a paragraph's length is wrong");
      if (c.p != c.end) throw std::runtime_error("a paragraph's formats go on after its end");
      chars += length;
      f.topics.back().paragraphs.push_back(p);
    } else {
      throw std::runtime_error("a record of an unknown type");
    }
    previous = ref;
    ref = next;
  }

  // Block headers: the last record and topic header begun before the block, and the first
  // record begun in it.
  for (size_t b = 0; b < blockStart.size(); ++b) {
    const uint32_t blockStart = uint32_t(b * 0x4000), blockEnd = uint32_t((b + 1) * 0x4000);
    uint32_t lastLink = 0xFFFFFFFF, firstLink = 0xFFFFFFFF, lastHeader = 0xFFFFFFFF;
    for (uint32_t r : records) {
      if (r < blockStart)
        lastLink = r;
      else if (r < blockEnd && firstLink == 0xFFFFFFFF)
        firstLink = r;
    }
    for (uint32_t h : headers)
      if (h < blockStart) lastHeader = h;
    if (Get32(topic, b * 4096) != lastLink || Get32(topic, b * 4096 + 4) != firstLink ||
        Get32(topic, b * 4096 + 8) != lastHeader)
      throw std::runtime_error("a |TOPIC block header is wrong");
  }
  // Topic headers: the non-scrolling region, when there is one, begins with the record after
  // the header, and the scrolling region there or later in the topic; the next topic is the
  // next header.
  for (size_t i = 0; i < headers.size(); ++i) {
    const size_t at =
        size_t(std::find(records.begin(), records.end(), headers[i]) - records.begin());
    const size_t end =
        i + 1 < headers.size()
            ? size_t(std::find(records.begin(), records.end(), headers[i + 1]) - records.begin())
            : records.size();
    const HeaderLinks& l = headerLinks[i];
    const uint32_t first = at + 1 < end ? records[at + 1] : 0xFFFFFFFF;
    if (l.nonScroll != 0xFFFFFFFF && l.nonScroll != first)
      throw std::runtime_error("a topic's non-scrolling region is wrong");
    size_t scroll = end;
    if (l.scroll != 0xFFFFFFFF) {
      scroll =
          size_t(std::find(records.begin() + long(at) + 1, records.begin() + long(end), l.scroll) -
                 records.begin());
      if (scroll == end) throw std::runtime_error("a topic's scrolling region is outside it");
    }
    if (l.nonScroll == 0xFFFFFFFF ? scroll != at + 1 && at + 1 < end : scroll == at + 1)
      throw std::runtime_error("a topic's scrolling region is wrong");
    f.topics[i].nonScrolling = int(scroll - at - 1);
    if (l.next != (i + 1 < headers.size() ? headers[i + 1] : 0xFFFFFFFF))
      throw std::runtime_error("a topic's next topic is wrong");
  }

  if (f.files.count("|CONTEXT")) {
    Leaves(
        f.files.at("|CONTEXT"), [&](Cursor& c) { c.U32(), c.U32(), ++f.contextEntries; },
        &f.contextLevels);
  }
  if (f.files.count("|KWBTREE")) {
    const std::vector<uint8_t>& data = f.files.at("|KWDATA");
    Leaves(f.files.at("|KWBTREE"), [&](Cursor& c) {
      const std::string k = c.Sz();
      const unsigned n = c.U16();
      const uint32_t at = c.U32();
      for (unsigned i = 0; i < n; ++i) f.keywords[k].push_back(Get32(data, at + 4 * i));
    });
  }
  if (f.files.count("|TTLBTREE")) {
    Leaves(f.files.at("|TTLBTREE"), [&](Cursor& c) {
      const uint32_t o = c.U32();
      f.titles[o] = c.Sz();
    });
  }
  if (f.files.count("|CTXOMAP")) {
    const std::vector<uint8_t>& m = f.files.at("|CTXOMAP");
    for (unsigned i = 0, n = Get16(m, 0); i < n; ++i)
      f.map[int32_t(Get32(m, 2 + 8 * i))] = Get32(m, 6 + 8 * i);
  }
  for (int i = 0;; ++i) {
    auto it = f.files.find("|bm" + std::to_string(i));
    if (it == f.files.end()) break;
    const std::vector<uint8_t>& b = it->second;
    if (Get16(b, 0) != 0x506C || Get16(b, 2) != 1) throw std::runtime_error("bad picture file");
    Cursor c{b.data() + Get32(b, 4), b.data() + b.size()};
    Picture p;
    p.type = int(c.U8());
    c.U8();
    c.CULong(), c.CULong();
    c.CUShort();
    p.bitCount = int(c.CUShort());
    p.width = int(c.CULong());
    p.height = int(c.CULong());
    f.pictures.push_back(p);
  }
  return f;
}

File ReadPath(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return Read(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace hlp
