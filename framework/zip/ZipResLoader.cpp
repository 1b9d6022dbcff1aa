#include "framework/zip/ZipResLoader.h"

#include <memory>
#include <utility>

#include "engine/base/Director.h"
#include "framework/base/IOThread.h"

namespace kavren {

const std::vector<std::string> ZipResLoader::kImageSuffixes = {"webp", "astc", "png", "jpg"};

ZipResLoader* ZipResLoader::create(const std::string& archivePath) {
    auto* loader = new ZipResLoader();
    loader->init(archivePath);
    loader->autorelease();
    return loader;
}

bool ZipResLoader::init(const std::string& archivePath) { return _zip->open(archivePath); }

bool ZipResLoader::initWithData(engine::Data archive) { return _zip->openFromData(std::move(archive)); }

bool ZipResLoader::isFileExist(const std::string& entry) const { return _zip->fileExists(entry); }

size_t ZipResLoader::getFileSize(const std::string& entry) const {
    int64_t size = _zip->getFileSize(entry);
    return size > 0 ? static_cast<size_t>(size) : 0;
}

bool ZipResLoader::hasImageSuffix(const std::string& name) {
    for (const auto& suffix : kImageSuffixes) {
        if (name.ends_with(suffix)) return true;
    }
    return false;
}

std::vector<std::string> ZipResLoader::listImageFiles(bool /*recursive*/) const {
    std::vector<std::string> images;
    for (auto& name : _zip->listFiles()) {
        if (hasImageSuffix(name)) images.push_back(std::move(name));
    }
    return images;
}

std::vector<std::string> ZipResLoader::listImageFiles(const std::string& folder, bool recursive) const {
    std::vector<std::string> images;
    for (const auto& child : _zip->listFiles(folder)) {
        std::string path = folder + child;
        if (hasImageSuffix(child)) {
            images.push_back(std::move(path));
        } else if (recursive && child.ends_with('/')) {
            auto nested = listImageFiles(path, true);
            images.insert(images.end(), std::make_move_iterator(nested.begin()), std::make_move_iterator(nested.end()));
        }
    }
    return images;
}

engine::Data ZipResLoader::loadData(const std::string& entry) const { return _zip->getFileData(entry); }

std::string ZipResLoader::loadText(const std::string& entry) const { return loadData(entry).toString(); }

nlohmann::json ZipResLoader::loadMsgPack(const std::string& entry) const {
    engine::Data bytes = loadData(entry);
    if (bytes.isNull()) return nullptr;
    nlohmann::json value = nlohmann::json::from_msgpack(bytes.bytes(), true, false);
    return value.is_discarded() ? nlohmann::json() : value;
}

engine::Image* ZipResLoader::decodeImage(const std::string& entry) const {
    if (!_zip->fileExists(entry)) return nullptr;
    engine::Data bytes = _zip->getFileData(entry);
    auto* image = new engine::Image();
    image->initWithImageData(bytes.getBytes(), bytes.getSize());  // a failure leaves it empty, as promised
    return image;
}

engine::Image* ZipResLoader::loadImage(const std::string& entry) const {
    engine::Image* image = decodeImage(entry);
    if (image) image->autorelease();
    return image;
}

template <class T>
void ZipResLoader::readInBackground(std::function<T()> read, std::function<void(T&)> deliver) {
    retain();
    // The IO side carries only this pointer, so nothing the callback holds (counted objects
    // included) is copied or destroyed off the main thread.
    auto* pending = new std::function<void(T&)>(std::move(deliver));
    runInIOThread([this, read = std::move(read), pending] {
        auto result = std::make_shared<T>(read());
        engine::Director::getInstance()->runOnMainThread([this, result, pending] {
            std::unique_ptr<std::function<void(T&)>> callback(pending);
            (*callback)(*result);
            callback.reset();
            release();
        });
    });
}

void ZipResLoader::loadTextAsync(const std::string& entry, TextCallback onLoaded) {
    readInBackground<std::string>([this, entry] { return loadText(entry); },
                                  [onLoaded = std::move(onLoaded)](std::string& text) {
                                      if (onLoaded) onLoaded(text);
                                  });
}

void ZipResLoader::loadImageAsync(const std::string& entry, ImageCallback onLoaded) {
    readInBackground<engine::Image*>([this, entry] { return decodeImage(entry); },
                                     [onLoaded = std::move(onLoaded)](engine::Image*& image) {
                                         if (onLoaded) onLoaded(image);
                                         if (image) image->release();
                                     });
}

void ZipResLoader::loadTextureAsync(const std::string& entry, TextureCallback onLoaded) {
    loadImageAsync(entry, [entry, zip = std::weak_ptr<const engine::ZipFile>(_zip),
                           onLoaded = std::move(onLoaded)](engine::Image* image) {
        engine::Texture2D* texture = nullptr;
        if (image) {
            texture = new engine::Texture2D();
            if (texture->initWithImage(image)) {
                texture->setPath(entry);
                texture->setByteSource([zip, entry] {
                    const auto held = zip.lock();
                    return held ? held->getFileData(entry) : engine::Data();
                });
            } else {
                texture->release();
                texture = nullptr;
            }
        }
        if (onLoaded) onLoaded(texture);
        if (texture) texture->release();
    });
}

std::string ZipResLoader::textureEntryForSheet(const std::string& plistEntry, const std::string& textureSuffix) {
    static const std::string kSheet = ".plist";
    std::string name;
    size_t from = 0;
    for (size_t at; (at = plistEntry.find(kSheet, from)) != std::string::npos; from = at + kSheet.size()) {
        name.append(plistEntry, from, at - from).append(textureSuffix);
    }
    return name.append(plistEntry, from, std::string::npos);
}

void ZipResLoader::loadSpriteFramesAsync(const std::string& plistEntry, const std::string& textureSuffix,
                                         engine::SpriteFrameCache* frameCache, TextureCallback onLoaded) {
    engine::RefPtr<engine::SpriteFrameCache> cache(frameCache);
    loadTextureAsync(textureEntryForSheet(plistEntry, textureSuffix),
                     [this, plistEntry, cache, onLoaded = std::move(onLoaded)](engine::Texture2D* loaded) {
                         if (!loaded) {
                             if (onLoaded) onLoaded(nullptr);
                             return;
                         }
                         engine::RefPtr<engine::Texture2D> texture(loaded);
                         loadTextAsync(plistEntry, [texture, cache, onLoaded](const std::string& sheet) {
                             if (cache && !sheet.empty()) cache->addSpriteFramesWithFileContent(sheet, texture.get());
                             if (onLoaded) onLoaded(texture.get());
                         });
                     });
}

}  // namespace kavren
