// The pictures and the icon of a help file, read from their .BMP and .ICO files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "help/compiler/help_model.h"

namespace hc {

// A .BMP file (uncompressed, 1 to 32 bits a pixel) as the help file stores it; nullopt with
// `why` (the end of a sentence that names the file) for anything else.
std::optional<Picture> ReadBitmap(const std::string& data, std::string& why);

// The first image of an .ICO file, as an icon file of that one image.
std::optional<std::vector<uint8_t>> ReadIcon(const std::string& data);

}  // namespace hc
