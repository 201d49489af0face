#include "help/compiler/topic_layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "help/compiler/bytes.h"
#include "help/compiler/hlp_writer.h"
#include "help/compiler/lz77.h"
#include "help/compiler/phrases.h"

namespace hc {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr size_t kBlockSize = 4096;                       // a |TOPIC block, header included
constexpr size_t kBlockHeader = 12;                       // three links, never compressed
constexpr size_t kBlockData = kBlockSize - kBlockHeader;  // data, or compressed data, a block holds
// What the data of a compressed block may expand to: offsets in it must stay below 0x4000.
constexpr size_t kMostExpanded = 0x4000 - kBlockHeader;
// Room kept free in a compressed block that ends with a record: the links written into the
// records change once the blocks are known, and with them a little of what they compress to.
constexpr size_t kLinkMargin = 64;
constexpr size_t kLastBlockLeast = 0x44;  // a viewer reads at least this much of the last block

struct Record {
  int type = 0;                // 2 topic header, 0x20 display text
  std::vector<uint8_t> data1;  // after the 21-byte link header
  std::vector<uint8_t> data2;  // as stored: with phrases coded when that is shorter
  size_t expanded2 = 0;        // data2's size with phrases expanded
  unsigned characters = 0;     // what the record counts in TOPICOFFSETs
  int topic = -1;              // topic headers: the topic's number
  bool keepn = false;          // display records: in the topic's non-scrolling region
  size_t position = 0;         // where it starts in the stream of block data
  size_t Size() const { return 21 + data1.size() + data2.size(); }
};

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
  if (characters > 0x7FFF)  // the most the record can say
  {
    int line = 0;
    for (const Item& it : p.items) line = line ? line : it.line;
    throw std::runtime_error("a paragraph of more than 32,767 characters (at line " +
                             std::to_string(line) + "); break it with \\par");
  }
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
  r.keepn = p.keepn;
  return r;
}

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

// Where the blocks begin in the stream of records.
struct Blocks {
  std::vector<size_t> starts;                // the stream position of each block's first byte
  std::vector<std::vector<uint8_t>> packed;  // compressed: the data of each block
  std::vector<bool> exact;  // compressed: the block ends inside a record and must be full

  size_t Of(size_t pos) const {
    return size_t(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
  }
  uint32_t TopicPos(size_t pos) const {
    const size_t b = Of(pos);
    return uint32_t(b * 0x4000 + kBlockHeader + (pos - starts[b]));
  }
};

Blocks FixedBlocks(size_t size) {
  Blocks b;
  for (size_t at = 0; at == 0 || at < size; at += kBlockData) b.starts.push_back(at);
  return b;
}

class Layout {
 public:
  Layout(const HelpFile& help) : help_(help) { MakeRecords(); }

  TopicLayout Build() {
    TopicLayout out;
    if (help_.compression == Compression::Phrases) out.phrases = phrases_.File();
    size_t size = 0;
    for (Record& r : records_) r.position = size, size += r.Size();
    Blocks blocks = FixedBlocks(size);
    std::vector<uint8_t> stream = Fill(blocks);
    if (help_.compression != Compression::None) {
      // Where blocks end depends on what the records compress to, and the records' links on
      // where blocks end: blocks are chosen from the stream as the last blocks link it, with
      // room kept for the links to change, and packed once linked as chosen.
      for (int round = 0;; ++round) {
        Blocks next = Choose(stream);
        stream = Fill(next);
        if (Pack(stream, next)) {
          blocks = std::move(next);
          break;
        }
        if (round == 8) throw std::runtime_error("the compressed topics do not fit their blocks");
      }
      out.compressed = true;
    }
    out.file = Write(stream, blocks);
    out.topicOffsets = topicOffsets_;
    return out;
  }

 private:
  void MakeRecords() {
    std::vector<std::string> texts;
    for (size_t t = 0; t < help_.topics.size(); ++t) {
      const Topic& topic = help_.topics[t];
      Record h;
      h.type = 2;
      h.topic = int(t);
      Bytes title;
      title.Str(topic.title);
      for (const std::string& m : topic.macros) title.U8(0), title.Str(m);
      if (!topic.macros.empty()) title.U8(0);
      h.data2 = std::move(title.Data());
      h.data1.assign(28, 0);  // filled once positions are known
      headerIndex_.push_back(records_.size());
      records_.push_back(std::move(h));
      for (const Paragraph& p : topic.paragraphs) records_.push_back(DisplayRecord(p));
      if (topic.paragraphs.empty()) records_.push_back(DisplayRecord(Paragraph{}));
    }
    for (Record& r : records_) r.expanded2 = r.data2.size();
    if (help_.compression != Compression::Phrases) return;
    for (const Record& r : records_) texts.emplace_back(r.data2.begin(), r.data2.end());
    phrases_ = Phrases::Choose(texts);
    for (Record& r : records_) {
      const std::string coded = phrases_.Encode(std::string(r.data2.begin(), r.data2.end()));
      if (coded.size() < r.data2.size()) r.data2.assign(coded.begin(), coded.end());
    }
  }

  // The stream of records with every link and position as `blocks` puts them.
  std::vector<uint8_t> Fill(const Blocks& blocks) {
    // A topic's TOPICOFFSET is that of its first character, in the block its first paragraph
    // begins in: a header that is the last record begun in a block has its topic's position
    // at the start of the next one, where a viewer counting characters finds the paragraph,
    // and the header through the block's last-header link. (Counted in the header's block
    // instead, the position would lie past every record begun there.)
    topicOffsets_.assign(help_.topics.size(), 0);
    size_t block = SIZE_MAX;
    uint32_t chars = 0;
    int waiting = -1;  // the topic whose header is passed and whose first paragraph is not yet
    for (const Record& r : records_) {
      if (blocks.Of(r.position) != block) block = blocks.Of(r.position), chars = 0;
      if (r.type == 2) {
        waiting = r.topic;
      } else if (waiting >= 0) {
        topicOffsets_[waiting] = uint32_t(block * 0x8000 + chars);
        waiting = -1;
      }
      chars += r.characters;
    }
    const size_t end = records_.empty() ? 0 : records_.back().position + records_.back().Size();
    const auto browse = BrowseLinks(help_.topics);
    auto pos = [&](size_t i) { return blocks.TopicPos(records_[i].position); };
    // Topic headers: size, browse links, number, the two regions, next topic.
    for (size_t t = 0; t < headerIndex_.size(); ++t) {
      Record& h = records_[headerIndex_[t]];
      const size_t first = headerIndex_[t] + 1;
      const size_t last = t + 1 < headerIndex_.size() ? headerIndex_[t + 1] : records_.size();
      size_t scroll = first;
      while (scroll < last && records_[scroll].keepn) ++scroll;
      Bytes d;
      d.U32(uint32_t((last < records_.size() ? records_[last].position : end) - h.position));
      d.U32(browse[t].first < 0 ? kNone : topicOffsets_[size_t(browse[t].first)]);
      d.U32(browse[t].second < 0 ? kNone : topicOffsets_[size_t(browse[t].second)]);
      d.U32(uint32_t(t));
      d.U32(scroll > first ? pos(first) : kNone);  // the non-scrolling region
      d.U32(scroll < last ? pos(scroll) : kNone);  // the scrolling region
      d.U32(last < records_.size() ? pos(last) : kNone);
      h.data1 = std::move(d.Data());
    }
    Bytes stream;
    for (size_t i = 0; i < records_.size(); ++i) {
      const Record& r = records_[i];
      const uint32_t size1 = uint32_t(21 + r.data1.size());
      stream.U32(uint32_t(size1 + r.data2.size()));
      stream.U32(uint32_t(r.expanded2));
      stream.U32(i == 0 ? kNone : pos(i - 1));
      stream.U32(i + 1 < records_.size() ? pos(i + 1) : kNone);
      stream.U32(size1);
      stream.U8(unsigned(r.type));
      stream.Raw(r.data1);
      stream.Raw(r.data2);
    }
    return std::move(stream.Data());
  }

  // Compressed blocks: as many whole records as fit in each, so that what a viewer expands
  // from a block's unused room lies between records; a record too long for a block of its
  // own runs on from blocks filled to the last byte (`exact`).
  Blocks Choose(const std::vector<uint8_t>& s) const {
    std::vector<size_t> ends;
    for (const Record& r : records_) ends.push_back(r.position + r.Size());
    Blocks blocks;
    const size_t room = kBlockData - kLinkMargin;
    for (size_t at = 0; at < s.size() || blocks.starts.empty();) {
      blocks.starts.push_back(at);
      auto fits = [&](size_t to) {
        return Lz77Compress(s.data() + at, to - at, room).consumed == to - at;
      };
      // The last record end that fits, found by halving.
      auto lo = std::upper_bound(ends.begin(), ends.end(), at);
      auto hi = std::upper_bound(lo, ends.end(), at + kMostExpanded);
      size_t end = 0;
      while (lo < hi) {
        auto mid = lo + (hi - lo) / 2;
        if (fits(*mid))
          end = *mid, lo = mid + 1;
        else
          hi = mid;
      }
      blocks.exact.push_back(end == 0);
      if (end == 0) {  // no whole record fits: as much as fits, at most what a block expands to
        const size_t to = std::min(s.size(), at + kMostExpanded);
        end = at + std::max<size_t>(1, Lz77Compress(s.data() + at, to - at, kBlockData).consumed);
      }
      at = end;
    }
    return blocks;
  }

  // The data of every block as compressed; false when one does not fit.
  static bool Pack(const std::vector<uint8_t>& s, Blocks& blocks) {
    for (size_t b = 0; b < blocks.starts.size(); ++b) {
      const size_t at = blocks.starts[b];
      const size_t to = b + 1 < blocks.starts.size() ? blocks.starts[b + 1] : s.size();
      if (blocks.exact[b] && b + 1 < blocks.starts.size()) {
        auto packed = Lz77CompressExactly(s.data() + at, to - at, kBlockData);
        if (!packed) return false;
        blocks.packed.push_back(std::move(*packed));
      } else {
        Lz77Output o = Lz77Compress(s.data() + at, to - at, kBlockData);
        if (o.consumed != to - at) return false;
        blocks.packed.push_back(std::move(o.bytes));
      }
    }
    return true;
  }

  std::vector<uint8_t> Write(const std::vector<uint8_t>& s, const Blocks& blocks) {
    Bytes out;
    size_t r = 0;  // the first record not yet begun
    uint32_t lastLink = kNone, lastHeader = kNone;
    for (size_t b = 0; b < blocks.starts.size(); ++b) {
      const size_t begin = blocks.starts[b];
      const size_t stop = b + 1 < blocks.starts.size() ? blocks.starts[b + 1] : SIZE_MAX;
      const size_t at = out.Size();
      out.U32(lastLink);
      out.U32(r < records_.size() && records_[r].position < stop
                  ? blocks.TopicPos(records_[r].position)
                  : kNone);
      out.U32(lastHeader);
      for (; r < records_.size() && records_[r].position < stop; ++r) {
        lastLink = blocks.TopicPos(records_[r].position);
        if (records_[r].type == 2) lastHeader = lastLink;
      }
      const bool last = b + 1 == blocks.starts.size();
      if (blocks.packed.empty()) {
        for (size_t k = begin; k < begin + kBlockData; ++k) out.U8(k < s.size() ? s[k] : 0);
      } else {
        out.Raw(blocks.packed[b]);
        // Every block but the last takes its full size; the last at least what a viewer reads.
        const size_t least = last ? kLastBlockLeast : kBlockSize;
        while (out.Size() < at + least) out.U8(0);
      }
    }
    return std::move(out.Data());
  }

  const HelpFile& help_;
  std::vector<Record> records_;
  std::vector<size_t> headerIndex_;
  std::vector<uint32_t> topicOffsets_;
  Phrases phrases_;
};

}  // namespace

TopicLayout BuildTopics(const HelpFile& help) { return Layout(help).Build(); }

}  // namespace hc
