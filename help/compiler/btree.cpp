#include "help/compiler/btree.h"

#include <stdexcept>

#include "base/little_endian.h"
#include "help/compiler/bytes.h"

namespace hc {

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

}  // namespace hc
