// SHA-256 (FIPS 180-4), for the record a save keeps of the binary files it wrote: a later
// save tells by the digest whether the author changed one.
#pragma once

#include <string>
#include <string_view>

// The digest of `bytes` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
