/*
 * Packs named rectangles into an atlas layout, then draws that layout and describes it as a sprite
 * sheet. packSheet comes first and fills the SheetLayout that the other functions read; writeSheet
 * runs renderSheet and sheetDictionary on it and saves both results. The frame positions in the
 * layout are what keeps the picture and the property list in agreement.
 */
#include "engine/media/SpriteSheetWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/base/Log.h"
#include "engine/media/ImageEncoder.h"
#include "engine/media/Plist.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::string pair(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }
// rect(2, 2, 30, 40) gives "{{2,2},{30,40}}", the text form in which sheets carry rectangles.
std::string rect(int x, int y, int w, int h) { return "{" + pair(x, y) + "," + pair(w, h) + "}"; }

// The source is at least as large as the frame, so a source width of 0 or 20 with a frame width of
// 30 gives 30.
int sourceWidth(const SheetFrame& f) { return std::max(f.sourceWidth, f.width); }
int sourceHeight(const SheetFrame& f) { return std::max(f.sourceHeight, f.height); }

}  // namespace

bool packSheet(const std::vector<SheetFrame>& frames, int maxWidth, int padding, SheetLayout& out) {
    out = SheetLayout();
    std::set<std::string> names;
    for (const auto& f : frames) {
        // Names become keys of the sheet's dictionary, so a repeated one would overwrite the
        // earlier frame. On failure out stays an empty layout.
        if (f.width <= 0 || f.height <= 0 || f.width > maxWidth || !names.insert(f.name).second) {
            logf(LogLevel::Warn, "SpriteSheetWriter: frame '%s' cannot be packed", f.name.c_str());
            return false;
        }
    }
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The sort is stable, so frames of equal height keep the order given and the same input packs
    // the same way. It sorts indices, which lets each position be stored at the frame's original
    // place.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return frames[a].height > frames[b].height; });

    out.frames.resize(frames.size());
    int x = 0, y = 0, shelfHeight = 0;
    for (size_t index : order) {
        const SheetFrame& f = frames[index];
        // With maxWidth 100 and padding 2, frames of 60x20, 30x40 and 50x10 are placed as 30x40 at
        // (0,0), 60x20 at (32,0), then 50x10 at (0,42), since 94 + 50 passes 100. The sheet is 92
        // by 52, without padding at its right or bottom edge.
        if (x > 0 && x + f.width > maxWidth) {
            y += shelfHeight + padding;
            x = 0;
            shelfHeight = 0;
        }
        out.frames[index] = {f, x, y};
        x += f.width + padding;
        shelfHeight = std::max(shelfHeight, f.height);
        out.width = std::max(out.width, x - padding);
    }
    out.height = y + shelfHeight;
    return !frames.empty();
}

std::vector<uint8_t> renderSheet(const SheetLayout& layout) {
    // The casts come before the multiplication so that it is done in size_t, not int. The zero
    // fill is what leaves the gaps transparent.
    std::vector<uint8_t> rgba(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height) * 4, 0);
    for (const auto& placed : layout.frames) {
        const Color4B& c = placed.frame.color;
        for (int row = placed.y; row < placed.y + placed.frame.height; ++row) {
            uint8_t* p = &rgba[(static_cast<size_t>(row) * static_cast<size_t>(layout.width) +
                                static_cast<size_t>(placed.x)) * 4];
            for (int col = 0; col < placed.frame.width; ++col, p += 4) {
                p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
            }
        }
    }
    return rgba;
}

nlohmann::json sheetDictionary(const SheetLayout& layout, const std::string& textureFileName) {
    nlohmann::json frames = nlohmann::json::object();
    for (const auto& placed : layout.frames) {
        const SheetFrame& f = placed.frame;
        int sw = sourceWidth(f), sh = sourceHeight(f);
        // The offset is zero because the frame sits centred in its source. A 30 wide frame in a 40
        // wide source starts at 5; with 41 the division rounds down, and it is 5 again.
        frames[f.name] = {
            {"frame", rect(placed.x, placed.y, f.width, f.height)},
            {"offset", pair(0, 0)},
            {"rotated", false},
            {"sourceColorRect", rect((sw - f.width) / 2, (sh - f.height) / 2, f.width, f.height)},
            {"sourceSize", pair(sw, sh)},
        };
    }
    return {
        {"frames", frames},
        {"metadata",
         {{"format", 2},
          {"size", pair(layout.width, layout.height)},
          {"textureFileName", textureFileName},
          {"realTextureFileName", textureFileName}}},
    };
}

bool writeSheet(const SheetLayout& layout, const std::string& plistPath, const std::string& atlasPath) {
    namespace fs = std::filesystem;
    std::vector<uint8_t> rgba = renderSheet(layout);
    // The atlas is saved first, so when that fails no property list is written that names it.
    if (!saveImageFile(atlasPath, rgba.data(), layout.width, layout.height)) return false;
    fs::path plistFolder = fs::path(plistPath).parent_path();
    // "sheets/hero.plist" with "atlas/hero.png" gives "../atlas/hero.png".
    std::string textureFileName = fs::path(atlasPath).lexically_relative(plistFolder.empty() ? "." : plistFolder)
                                      .generic_string();
    // No relative path exists when one path is absolute and the other is not; the bare file name
    // is used then.
    if (textureFileName.empty()) textureFileName = fs::path(atlasPath).filename().string();
    return FileUtils::getInstance()->writeStringToFile(writePlist(sheetDictionary(layout, textureFileName)),
                                                       plistPath);
}

}  // namespace engine
