#pragma once
// Makes sprite sheets for tools and tests: named rectangles packed into one atlas by shelves
// (tallest first, left to right, a new shelf when the row is full), the atlas drawn with each
// frame filled in its colour (transparent between frames), and the sheet's property list in the
// "frame"/"offset"/"rotated"/"sourceSize" layout with metadata naming the atlas file.
// A frame with a source size larger than its own is a trimmed one, centred in that source.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {

struct SheetFrame {
    std::string name;
    int width = 0;
    int height = 0;
    int sourceWidth = 0;   // 0: untrimmed, the frame's own size
    int sourceHeight = 0;
    Color4B color = Color4B::WHITE;
};

struct SheetLayout {
    struct Placed {
        SheetFrame frame;
        int x = 0;
        int y = 0;
    };
    int width = 0;
    int height = 0;
    std::vector<Placed> frames;  // in the order given
};

// False when a frame has no area, is wider than maxWidth, or names repeat.
bool packSheet(const std::vector<SheetFrame>& frames, int maxWidth, int padding, SheetLayout& out);
// RGBA8888 rows, top row first.
std::vector<uint8_t> renderSheet(const SheetLayout& layout);
nlohmann::json sheetDictionary(const SheetLayout& layout, const std::string& textureFileName);
// Plist at `plistPath`, atlas at `atlasPath` (".png", ".webp" or ".astc"), the atlas named
// relative to the plist's folder. Written through FileUtils.
bool writeSheet(const SheetLayout& layout, const std::string& plistPath, const std::string& atlasPath);

}  // namespace engine
