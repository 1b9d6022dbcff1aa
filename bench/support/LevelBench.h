#pragma once
// What the level benches share: a writable folder of their own with the package downloader's
// cache in it, and a wait for background work that does not move game time.
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "Classes/PuzzleDownloader.h"
#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/platform/FileUtils.h"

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

}  // namespace bench
