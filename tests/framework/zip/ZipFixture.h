#pragma once
// Zip packages made at test time with libzip: named entries (a name ending "/" is a folder),
// stored or deflated, and a way to damage one entry's compressed bytes after writing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Data.h"

namespace kavren::test {

struct ZipEntry {
    std::string name;
    engine::Data bytes;
    bool deflate = true;
};

// Writes the archive to `path`; false when libzip refused.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);
// Overwrites the second half of `entry`'s stored bytes in the archive at `path` with zeros, so
// the entry still lists with its size but can no longer be read whole.
bool damageEntry(const std::string& path, const std::string& entry);

// Small valid pictures: PNG and WebP of a solid colour, and an ASTC file of 4x4 blocks.
engine::Data pngBytes(int width, int height);
engine::Data webpBytes(int width, int height);
engine::Data astcBytes(int width, int height);
// A sprite sheet naming `frames` frames "f0.png", "f1.png", ... of 2x2 pixels in a row.
std::string sheetText(int frames);

}  // namespace kavren::test
