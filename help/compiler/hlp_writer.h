// Writes a help file in the WinHelp 3.1 format: an internal file system (a directory B+ tree
// of named internal files) holding |SYSTEM (title, contents topic, windows, icon), |TOPIC
// (topic_layout.h), |Phrases when the texts use phrases, |CONTEXT (context-string hash to
// topic), |CTXOMAP ([MAP] numbers), |KWBTREE, |KWDATA and |KWMAP (keywords), |TTLBTREE
// (titles), |FONT and one |bmN per bitmap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "help/compiler/help_model.h"

namespace hc {

// The hash of a context string, as the viewer computes it for |CONTEXT.
int32_t ContextHash(const std::string& context);

// The .HLP file of a checked help file: every context string unique, every jump target
// defined (or left as it is, to fail in the viewer). Throws std::runtime_error when the file
// cannot hold it.
std::vector<uint8_t> WriteHelpFile(const HelpFile& help);

}  // namespace hc
