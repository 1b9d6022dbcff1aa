/*
 * Loads textures, keeps them by key and gives back the stored one when a key is asked for again.
 * Both addImage forms look the key up and then go through insert. addImageAsync queues a request
 * instead: the worker decodes the image, and a function posted to the main thread inserts it and
 * runs the callback. _queueMutex guards the queue and the stop flag but not _textures, which the
 * worker itself does not touch.
 */
#include "engine/media/TextureCache.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
TextureCache* gInstance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!gInstance) gInstance = new TextureCache();
    return gInstance;
}

void TextureCache::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

TextureCache::~TextureCache() {
    {
        // The flag is set under the lock so that the worker cannot miss it between testing its
        // wait condition and going to sleep. The join must follow, since the worker uses the
        // queue, mutex and condition of this object.
        std::lock_guard lock(_queueMutex);
        _stopping = true;
        _queue.clear();
    }
    _queueChanged.notify_all();
    if (_worker.joinable()) _worker.join();
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (Texture2D* cached = getTextureForKey(fullPath)) return cached;
    Image image;  // textures keep no pixels, so the image ends here
    if (!image.initWithImageFile(fullPath)) {
        logf(LogLevel::Warn, "TextureCache: no texture for '%s'", path.c_str());
        return nullptr;
    }
    return insert(fullPath, &image);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (key.empty()) return nullptr;
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    return insert(key, image);
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> onLoaded) {
    Request request;
    request.fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    // Looked up here because the worker must stay away from _textures. Two requests for one new
    // path may both decode; on delivery the second finds the first one's texture and its own image
    // is dropped.
    request.decode = getTextureForKey(request.fullPath) == nullptr;
    request.onLoaded = std::move(onLoaded);
    request.token = std::make_shared<InFlightToken>();
    {
        std::lock_guard lock(_queueMutex);
        _queue.push_back(std::move(request));
    }
    startWorker();
    _queueChanged.notify_one();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    // The key as stored is tried first, so keys that are not file names are found without
    // resolving a path.
    if (it != _textures.end()) return it->second;
    it = _textures.find(FileUtils::getInstance()->fullPathForFilename(key));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second == texture) {
            it = _textures.erase(it);
            texture->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    std::string stored = key;
    if (!_textures.count(stored)) stored = FileUtils::getInstance()->fullPathForFilename(key);
    auto it = _textures.find(stored);
    if (it == _textures.end()) return;
    // Kept aside because the erase destroys the entry, and the cache's reference still has to be
    // given up.
    Texture2D* texture = it->second;
    _textures.erase(it);
    texture->release();
}

void TextureCache::removeAllTextures() {
    // The map is emptied before the first release, so the cache holds no entry for a texture that
    // is already released.
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& entry : textures) entry.second->release();
}

Texture2D* TextureCache::insert(const std::string& key, Image* image) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        // Gives up the reference that came with new; on success that same reference becomes the
        // cache's own.
        texture->release();
        return nullptr;
    }
    texture->setPath(key);
    _textures[key] = texture;
    return texture;
}

void TextureCache::startWorker() {
    // The thread starts with the first request, so a cache that loads only synchronously has none.
    if (!_worker.joinable()) _worker = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(_queueMutex);
            // The condition is tested before sleeping, so a request queued before the worker got
            // here is not missed, and waking without cause does no harm.
            _queueChanged.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            // Taken out under the lock but decoded after it is freed, so addImageAsync does not
            // wait for a decode.
            request = std::move(_queue.front());
            _queue.pop_front();
        }
        // Shared so that a dropped main-thread function still releases the image.
        std::shared_ptr<Image> image;
        if (request.decode) {
            image.reset(new Image(), [](Image* i) { i->release(); });
            // The result is not tested here: a failed decode shows on delivery as an empty image,
            // and the callback then gets null.
            image->initWithImageFile(request.fullPath);
        }
        // The cache is looked up again on delivery: it may have changed, or been replaced.
        Director::getInstance()->runOnMainThread([request = std::move(request), image]() {
            auto* cache = TextureCache::getInstance();
            Texture2D* texture = cache->getTextureForKey(request.fullPath);
            if (!texture && image && !image->isEmpty()) texture = cache->insert(request.fullPath, image.get());
            if (!texture) logf(LogLevel::Warn, "TextureCache: no texture for '%s'", request.fullPath.c_str());
            if (request.onLoaded) request.onLoaded(texture);
            // Comes after the callback, so the request counts as in flight while the callback
            // runs.
            request.token->finish();
        });
    }
}

}  // namespace engine
