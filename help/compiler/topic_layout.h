// The |TOPIC file: every topic a header record and its paragraphs' display records, in one
// stream cut into 4 KB blocks, each block stored as it is or compressed with LZ77 (and the
// texts with phrases); and the positions by which the other internal files name the topics.
//
// Positions in |TOPIC come in two kinds, and the viewer needs both right:
//   a TOPICPOS names a byte: block * 0x4000 + 12 + offset in the block's (expanded) data,
//     used for the chain of records;
//   a TOPICOFFSET names a character: block * 0x8000 + the characters of the display records
//     that begin in that block before it, used by every index (context strings, keywords,
//     titles, map numbers, the contents topic).
#pragma once

#include <cstdint>
#include <vector>

#include "help/compiler/help_model.h"

namespace hc {

struct TopicLayout {
  std::vector<uint8_t> file;           // |TOPIC
  std::vector<uint32_t> topicOffsets;  // TOPICOFFSET of each topic
  std::vector<uint8_t> phrases;        // |Phrases, when the texts use phrases
  bool compressed = false;             // the blocks are LZ77-compressed
};

// Lays out the topics as `help.compression` asks. Throws std::runtime_error when they cannot be.
TopicLayout BuildTopics(const HelpFile& help);

}  // namespace hc
