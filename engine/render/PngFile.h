#pragma once
#include <cstdint>
#include <string>

namespace douse {

// Writes rows of pixels, top first, as a PNG: 3 channels (RGB) or 4 (straight-alpha RGBA).
// False, with an error line, when the file cannot be written.
bool writePngFile(const std::string& path, const uint8_t* pixels, int width, int height, int channels);

}  // namespace douse
