#pragma once
// What the level benches share: a writable folder of their own with the package downloader's
// cache in it, a wait for background work that does not move game time, and a loaded level of a
// chosen size made by the host's package maker (benches that use it link host_support).
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Classes/Puzzle.h"
#include "Classes/PuzzleDownloader.h"
#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/platform/FileUtils.h"
#include "host/PackageMaker.h"

namespace bench {

// "/tmp/<prefix>-XXXXXX/", made and set up once per process.
inline const std::string& levelFolder(const char* prefix) {
    static const std::string path = [prefix] {
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        const char* dir = ::mkdtemp(pattern.data());
        std::string p = dir ? std::string(dir) + "/" : std::string("/tmp/");
        engine::FileUtils::getInstance()->setWritablePath(p);
        PuzzleDownloader::shared()->init(p + "data/");
        engine::FileUtils::getInstance()->createDirectory(p + "data/");
        return p;
    }();
    return path;
}

// Ticks with zero time until no IO task, download or main-thread function is left.
inline void drain() {
    auto* director = engine::Director::getInstance();
    while (engine::InFlight::count() > 0 || director->pendingMainThreadFunctions() > 0) {
        director->tick(0);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

// A loaded level of `count` items in three stages of count / 10 goals, each goal linking one
// decoy, on a picture of width x height (at least 200 x 200), cached in the folder of `prefix`;
// null when the package does not load.
inline engine::RefPtr<Puzzle> loadedLevel(const char* prefix, int count, int width = 1500, int height = 2500) {
    nlohmann::json items = nlohmann::json::array(), stages = nlohmann::json::array(), links = nlohmann::json::array();
    for (int id = 1; id <= count; ++id)
        items.push_back(
            {{"id", id}, {"size", {24, 24}}, {"p", {(id * 37) % (width - 100) + 20, (id * 53) % (height - 100) + 20}}});
    const int goals = count / 10;
    for (int s = 0; s < 3; ++s) {
        nlohmann::json stage = nlohmann::json::array();
        for (int g = 0; g < goals; ++g) {
            const int id = s * goals + g + 1;
            stage.push_back(id);
            links.push_back({id, {count - id}});
        }
        stages.push_back(stage);
    }
    nlohmann::json description = {{"id", count},         {"background", {{"width", width}, {"height", height}}},
                                  {"sheets", 1},         {"items", items},
                                  {"stages", stages},    {"links", links}};
    std::string bytes, error;
    if (!host::makePackage(description, bytes, error)) return nullptr;
    auto puzzle = engine::adoptRef(new Puzzle());
    puzzle->resource = std::string("https://bench.example/") + prefix + "-" + std::to_string(count) + "-" +
                       std::to_string(width) + "x" + std::to_string(height) + ".zip";
    puzzle->md5 = host::packageDigest(bytes);
    (void)levelFolder(prefix);
    std::ofstream(PuzzleDownloader::shared()->getStorageFile(puzzle.get()), std::ios::binary) << bytes;
    int result = -1;
    puzzle->loadData([&result](PuzzleLoadResult r) { result = r; });
    drain();
    return result == kPuzzleLoadSuccess ? puzzle : nullptr;
}

}  // namespace bench
