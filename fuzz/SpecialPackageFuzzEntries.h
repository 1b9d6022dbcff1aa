#pragma once
// The code the special package fuzz targets run on one input, shared with the seed-corpus test:
// a special package's "data.bin" (strict MessagePack, as the package reader decodes it) read into
// clues and layer objects, and a sheet's plist text read for its frames and the frame-name
// prefix. Each returns whether the input was accepted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/SpecialPuzzleData.h"
#include "engine/media/Plist.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"

namespace special_package_fuzz {

inline bool fuzzSpecialData(const uint8_t* data, size_t size) {
    const nlohmann::json value = nlohmann::json::from_msgpack(data, data + size, true, false);
    if (value.is_discarded() || !value.is_object()) return false;
    std::vector<FindOutClue> clues;
    std::vector<FindOutLayerObject> layers;
    SpecialPuzzleData::readData(value, clues, layers);
    for (const FindOutClue& clue : clues) {
        // A clue written and read back stays the same clue.
        const FindOutClue back = nlohmann::json(clue).get<FindOutClue>();
        if (back.type != clue.type || back.index != clue.index || back.zOrder != clue.zOrder) __builtin_trap();
    }
    for (const FindOutLayerObject& layer : layers) (void)layer.name.size();
    return true;
}

inline bool fuzzSpecialSheet(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.empty()) return false;
    const nlohmann::json sheet = engine::readPlist(text);
    const std::string prefix = SpecialPuzzleData::prefixOfSheet(sheet);
    if (!prefix.empty() && (prefix.front() != 'p' || prefix.back() != '_')) __builtin_trap();
    // The frames bound to a texture of a cache of its own, as the reader adds them to the shared one.
    auto* cache = new engine::SpriteFrameCache();
    auto* texture = new engine::Texture2D();
    const bool added = cache->addSpriteFramesWithFileContent(text, texture);
    cache->release();
    texture->release();
    return added;
}

}  // namespace special_package_fuzz
