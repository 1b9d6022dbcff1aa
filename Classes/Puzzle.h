#pragma once
// One entry of the level list: the level's id, its package URL and the package's digest, and the
// loaded package once `loadData` has read it. Shared (counted) by the level list, the download
// task and the level being played. `loadData` answers exactly once on the main thread: at once
// when the package is loaded, else after the downloader and the package read; a load asked for
// while one runs joins it. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/PuzzleLoadResult.h"
#include "engine/base/Ref.h"

class PuzzleData;

class Puzzle : public engine::Ref {
public:
    using LoadCallback = std::function<void(PuzzleLoadResult result)>;

    Puzzle() = default;
    // Releases `data` without unloading its textures (`unloadData` does that).
    ~Puzzle() override;

    // Level id from the list (analytics "pId").
    int32_t id = 0;
    // 0-based level number, given by the level list; never in JSON.
    int32_t index = 0;
    // Base64 of the package file's 16-byte MD5 (24 characters).
    std::string md5;
    // URL of the package; the lower-case hex MD5 of this text names the cached file.
    std::string resource;
    // The loaded package (one reference held), null when not loaded.
    PuzzleData* data = nullptr;

    void loadData(LoadCallback callback);
    void unloadData();

private:
    // The package file is present: a new package read, or the one under way joined.
    void readPackage(LoadCallback callback);
};

// {"id": int, "data": {"md5": text, "resource": text}}; each part read only when of its type.
void from_json(const nlohmann::json& j, Puzzle& puzzle);
void to_json(nlohmann::json& j, const Puzzle& puzzle);
// A list of new puzzles (one reference each, held by the caller) from a JSON array; elements
// that are not objects still give a puzzle with defaults, as the list reader always makes one.
std::vector<Puzzle*> puzzlesFromJson(const nlohmann::json& list);
