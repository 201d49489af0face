// Copying one file through setup's copy buffer.
#pragma once

#include <windows.h>

#include <string>

enum class CopyResult {
  Copied,
  SourceMissing,      // the source cannot be opened
  DestinationFailed,  // the destination cannot be created, or a write failed
};

// Copies `source` to `destination` (replacing it), in pieces of the buffer's size, so a
// file of any size is copied whole. A destination left part-written is removed.
CopyResult CopyThroughBuffer(const std::string& source, const std::string& destination,
                             void* buffer, DWORD bufferSize);
