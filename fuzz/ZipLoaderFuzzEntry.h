#pragma once
// The code the zip_loader fuzz target runs on one input, shared with the seed-corpus test so that
// both drive exactly the same paths. The input is a zip archive in memory, read through the zip
// resource loader: every listing, then for each entry (up to a bound) its existence, size, bytes,
// text, MessagePack and image; then one round of background loads (text, image, texture and a
// sprite sheet with its texture) played out on the main thread. Returns whether the archive opened.
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/base/Ref.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/ZipFile.h"
#include "framework/zip/ZipResLoader.h"

namespace kavren::fuzz {

inline void drainBackgroundWork() {
    auto* director = engine::Director::getInstance();
    while (engine::InFlight::count() > 0 || director->pendingMainThreadFunctions() > 0) {
        director->tick(0);
        std::this_thread::yield();
    }
}

inline bool fuzzZipLoader(const uint8_t* data, size_t size) {
    constexpr size_t kMaxEntries = 64;
    constexpr size_t kMaxRead = 16 << 20;  // decompression bombs are not this target's subject
    auto* loader = new ZipResLoader();
    const bool opened = loader->initWithData(engine::Data(data, size));
    std::string image, sheet, text;
    loader->listImageFiles(true);
    loader->listImageFiles("", true);
    // The loader lists only images; the names of every entry come from a reader of the same bytes.
    engine::ZipFile names;
    names.openFromData(engine::Data(data, size));
    size_t seen = 0;
    for (const auto& name : names.listFiles()) {
        if (++seen > kMaxEntries) break;
        loader->isFileExist(name);
        if (name.ends_with('/')) {
            loader->listImageFiles(name, true);
            continue;
        }
        if (loader->getFileSize(name) > kMaxRead) continue;
        loader->loadData(name);
        loader->loadText(name);
        loader->loadMsgPack(name);
        if (text.empty()) text = name;
        if (ZipResLoader::hasImageSuffix(name)) {
            loader->loadImage(name);
            if (image.empty()) image = name;
        }
        if (sheet.empty() && name.ends_with(".plist")) sheet = name;
    }
    auto* frames = new engine::SpriteFrameCache();
    loader->loadTextAsync(text, [](const std::string& t) { (void)t.size(); });
    loader->loadImageAsync(image, [](engine::Image* i) { if (i) (void)i->getDataLen(); });
    loader->loadTextureAsync(image, [](engine::Texture2D* t) { if (t) (void)t->getPixelsWide(); });
    loader->loadSpriteFramesAsync(sheet, ".png", frames, [](engine::Texture2D*) {});
    loader->release();  // the loads keep it alive
    frames->release();
    drainBackgroundWork();
    engine::AutoreleasePool::current().clear();
    return opened;
}

}  // namespace kavren::fuzz
