// Copying one file through setup's copy buffer.
#pragma once

#include <windows.h>

#include <string>

enum class CopyResult {
  Copied,
  SourceMissing,      // the source cannot be opened
  InUse,              // the destination is open in another program
  DestinationFailed,  // the destination cannot be created, or a write failed
};

// What was copied: the bytes' count and CRC-32, and the system's error on a failure.
struct CopiedFile {
  unsigned long long size = 0;
  unsigned long crc = 0;
  DWORD error = 0;
};

// Copies `source` to `destination` (replacing it), in pieces of the buffer's size, so a
// file of any size is copied whole. A destination left part-written is removed.
CopyResult CopyThroughBuffer(const std::string& source, const std::string& destination,
                             void* buffer, DWORD bufferSize, CopiedFile* copied = nullptr);

// The size and CRC-32 of a file; false when it cannot be read.
bool FileCrc(const std::string& path, void* buffer, DWORD bufferSize, CopiedFile& file);
