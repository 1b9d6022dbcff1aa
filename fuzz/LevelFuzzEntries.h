#pragma once
// The code the level fuzz targets run on one input, shared with the seed-corpus test: the level
// package's MessagePack descriptions ("stages.bin", "data.bin"), the level list cache file's
// bytes and the level list reply's text. Each returns whether the input was accepted.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/PuzzleCache.h"
#include "Classes/PuzzleData.h"
#include "Classes/PuzzleStore.h"

namespace levels_fuzz {

// One MessagePack value read as both descriptions, as the package reader reads each entry.
inline bool fuzzPackageMsgPack(const uint8_t* data, size_t size) {
    nlohmann::json value = nlohmann::json::from_msgpack(data, data + size, true, false);
    if (value.is_discarded()) return false;
    PuzzleData::PackageRead read;
    PuzzleData::readDescriptions(value, value, read);
    for (const auto& stage : read.stages.stages) (void)stage.size();
    for (const auto& [id, linked] : read.stages.links) (void)read.stages.linksOf(id).size();
    return true;
}

inline bool fuzzLevelListCache(const uint8_t* data, size_t size) {
    PuzzleCache cache;
    if (!PuzzleStore::readCacheBytes(data, size, cache)) return false;
    (void)nlohmann::json::to_msgpack(cache.toJson());
    return true;
}

inline bool fuzzLevelListReply(const uint8_t* data, size_t size) {
    PuzzleCache cache;
    if (!PuzzleStore::readReply(std::string(reinterpret_cast<const char*>(data), size), 4, 1767225600, cache))
        return false;
    (void)nlohmann::json::to_msgpack(cache.toJson());
    return true;
}

}  // namespace levels_fuzz
