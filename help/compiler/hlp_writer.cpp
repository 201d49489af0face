// The .HLP file: the internal file system and the internal files other than |TOPIC.
#include "help/compiler/hlp_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "base/little_endian.h"
#include "base/strings.h"
#include "help/compiler/btree.h"
#include "help/compiler/bytes.h"
#include "help/compiler/topic_layout.h"

namespace hc {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;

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

// ---- the other internal files ---------------------------------------------------------------

std::vector<uint8_t> SystemFile(const HelpFile& help, bool compressed,
                                const std::map<std::string, uint32_t>& contexts) {
  Bytes s;
  s.U16(0x036C);
  s.U16(21);  // WinHelp 3.1
  s.U16(1);
  s.U32(help.date);
  s.U16(compressed ? 4 : 0);  // 4 KB topic blocks, LZ77-compressed or not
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
  const TopicLayout topics = BuildTopics(help);
  std::map<std::string, std::vector<uint8_t>> files;  // sorted as the directory compares names
  files["|TOPIC"] = topics.file;
  if (!topics.phrases.empty()) files["|Phrases"] = topics.phrases;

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
  files["|SYSTEM"] = SystemFile(help, topics.compressed, contextOffsets);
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
  // Keywords: one entry per keyword (spelled as first met), each with its topics once, found
  // through a map by the keyword's upper-case spelling, so the index grows with the keywords.
  std::vector<std::pair<std::string, std::vector<uint32_t>>> keywords;
  {
    std::unordered_map<std::string, size_t> byName;
    for (size_t t = 0; t < help.topics.size(); ++t)
      for (const std::string& k : help.topics[t].keywords) {
        auto [it, fresh] = byName.emplace(base::UpperAscii(k), keywords.size());
        if (fresh) keywords.push_back({k, {}});
        std::vector<uint32_t>& offsets = keywords[it->second].second;
        // A topic's keywords are met together, so a repeat is always the last one added.
        if (offsets.empty() || offsets.back() != topics.topicOffsets[t])
          offsets.push_back(topics.topicOffsets[t]);
      }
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
