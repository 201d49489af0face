// The B+ trees of a help file: the directory of internal files and the indexes (|CONTEXT,
// |KWBTREE, |TTLBTREE), each a header and pages of sorted entries with index pages above.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace hc {

struct TreeEntry {
  std::vector<uint8_t> leaf;  // the whole leaf entry
  std::vector<uint8_t> key;   // the key as an index page repeats it
};

struct Tree {
  std::vector<uint8_t> bytes;
  std::vector<std::pair<uint32_t, uint16_t>> leaves;  // first entry number, page of each leaf
};

// A tree of `entries`, which must come sorted as the tree's readers compare them; pages of
// `pageSize` bytes, the header's `flags` and `structure` (the format's description of an entry).
Tree BuildTree(const std::vector<TreeEntry>& entries, unsigned pageSize, unsigned flags,
               const char* structure);

}  // namespace hc
