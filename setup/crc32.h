// CRC-32 (the polynomial of zip and gzip, reflected, 0xEDB88320), which SETUP.INF gives for
// every file so that a damaged disk file is noticed once it has been copied.
#pragma once

#include <cstddef>

// The CRC-32 of `size` more bytes after `crc` (0 for the first piece).
unsigned long Crc32(unsigned long crc, const void* bytes, size_t size);
