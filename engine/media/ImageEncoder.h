#pragma once
// Writing pictures, for tools and tests that make assets: tightly packed RGBA8888 rows (top row
// first) in, PNG, WebP or ASTC bytes out. Empty Data (or false) on bad sizes or encoder failure.
#include <cstdint>
#include <string>

#include "engine/base/Data.h"

namespace engine {

Data encodePng(const uint8_t* rgba, int width, int height);
// quality < 0 is lossless; 0..100 is lossy at that quality.
Data encodeWebp(const uint8_t* rgba, int width, int height, float quality = -1);
// ASTC as a phone's GPU reads it: the file header and 12x12 void-extent blocks, each of one colour,
// the pixel at the block's centre (clamped to the picture). Placeholders only, not a real coder.
Data encodeAstc(const uint8_t* rgba, int width, int height);
// Encoded by the file's extension (".png", ".webp" lossless or ".astc"), written whole through
// FileUtils.
bool saveImageFile(const std::string& path, const uint8_t* rgba, int width, int height);
bool savePngFile(const std::string& path, const uint8_t* rgba, int width, int height);

}  // namespace engine
