#pragma once
// Reads one zip package (a level or special-puzzle package) without unpacking it: entry
// existence and size, bytes, text, MessagePack and images at once; text, images, textures and
// sprite-sheet frames in the background, read and decoded on the IO queue and handed back on the
// main thread. A missing or unreadable archive gives a loader whose entries all read as missing.
// Contract: created and called on the main thread; every async callback runs exactly once on the
// main thread, and each async load keeps the loader alive until its callback has run, so the
// owner may release it at any time. Loader, images and textures are counted on the main thread
// only. The one archive handle is shared by the main thread and the IO worker; the engine's zip
// reader serialises every call on it, so it is never used by two threads at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Data.h"
#include "engine/base/Ref.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/ZipFile.h"

namespace kavren {

class ZipResLoader : public engine::Ref {
public:
    using TextCallback = std::function<void(const std::string& text)>;
    // The image or texture is released after the callback; a callback that keeps it retains it.
    using ImageCallback = std::function<void(engine::Image* image)>;
    using TextureCallback = std::function<void(engine::Texture2D* texture)>;

    // Autoreleased; never null: a loader on a missing archive answers "missing" everywhere.
    static ZipResLoader* create(const std::string& archivePath);

    ZipResLoader() = default;
    ~ZipResLoader() override = default;

    // False when the archive cannot be opened; the loader stays usable (everything missing).
    bool init(const std::string& archivePath);
    // The archive is these bytes (kept by the loader), for callers that hold a package in memory.
    bool initWithData(engine::Data archive);
    bool isOpen() const { return _zip->isOpen(); }

    bool isFileExist(const std::string& entry) const;
    // Uncompressed size; 0 when missing.
    size_t getFileSize(const std::string& entry) const;

    // Ends with one of imageSuffixes(), exactly and case-sensitively; no dot needed.
    static bool hasImageSuffix(const std::string& name);
    static const std::vector<std::string>& imageSuffixes() { return kImageSuffixes; }
    // Every image entry, nested ones included, in the reader's sorted order, each once; callers
    // that want top-level entries filter. `recursive` adds nothing: folders hold only entries that
    // the whole-archive walk already lists.
    std::vector<std::string> listImageFiles(bool recursive) const;
    // Image children of `folder` (ending "/") as folder + name, in the reader's order; with
    // `recursive`, each sub-folder is expanded in its place.
    std::vector<std::string> listImageFiles(const std::string& folder, bool recursive) const;

    // Empty when missing or damaged.
    engine::Data loadData(const std::string& entry) const;
    std::string loadText(const std::string& entry) const;
    // Strict MessagePack (one value, nothing after it); null when missing, empty or undecodable.
    nlohmann::json loadMsgPack(const std::string& entry) const;
    // Autoreleased; null when the entry is missing; empty (no texture can be made of it) when
    // its bytes do not decode.
    engine::Image* loadImage(const std::string& entry) const;

    void loadTextAsync(const std::string& entry, TextCallback onLoaded);
    // Null for a missing entry; an empty image for bytes that do not decode.
    void loadImageAsync(const std::string& entry, ImageCallback onLoaded);
    // A texture of its own, not in the engine's texture cache; null when missing or undecodable.
    // Its path is the entry, and it reads its bytes again from this loader while the loader lives.
    void loadTextureAsync(const std::string& entry, TextureCallback onLoaded);
    // Loads the texture named as `plistEntry` with every ".plist" replaced by `textureSuffix`
    // (".webp", ".astc", ...), then binds the sheet's frames to it in `frameCache`. The callback
    // gets the texture, or null when it could not be made (then the sheet is not read). A missing
    // or bad sheet still calls back with the texture, and adds no frames. The frame cache is kept
    // alive until the callback has run.
    void loadSpriteFramesAsync(const std::string& plistEntry, const std::string& textureSuffix,
                               engine::SpriteFrameCache* frameCache, TextureCallback onLoaded);

    // The texture entry loadSpriteFramesAsync reads for a sheet.
    static std::string textureEntryForSheet(const std::string& plistEntry, const std::string& textureSuffix);

private:
    static const std::vector<std::string> kImageSuffixes;

    // Runs `read` on the IO queue with the loader kept alive, then `deliver` with its result on
    // the main thread, then lets the loader go.
    template <class T>
    void readInBackground(std::function<T()> read, std::function<void(T&)> deliver);
    // A new image (count 1) of an existing entry's bytes, or null when the entry is missing.
    engine::Image* decodeImage(const std::string& entry) const;

    // Shared only so that textures can reach it weakly (their byte source).
    std::shared_ptr<engine::ZipFile> _zip = std::make_shared<engine::ZipFile>();
};

}  // namespace kavren
