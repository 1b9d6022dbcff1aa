#pragma once
// Textures by the full path of their file (or a caller's key). The cache holds exactly one
// reference to each texture it keeps: a texture whose count is 2 is held by the cache and one
// user, which is how the game decides it may drop one.
// Loading: `addImage` decodes at once (null when the file is missing or does not decode, with a
// log line). `addImageAsync` decodes on the cache's own worker thread and calls back on the main
// thread in a later tick, in request order, with the texture or null; each request counts as
// background work in flight (InFlight) until its callback has run.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/base/InFlight.h"
#include "engine/media/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every texture and stops the worker after its current request; tests start fresh.
    static void destroyInstance();

    TextureCache() = default;
    virtual ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> onLoaded);
    // The image's texture under `key`; an existing texture under the key is returned instead.
    Texture2D* addImage(Image* image, const std::string& key);

    // By key as stored, or by the full path the name resolves to.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    struct Request {
        std::string fullPath;
        bool decode = true;
        std::function<void(Texture2D*)> onLoaded;
        std::shared_ptr<InFlightToken> token;
    };

    Texture2D* insert(const std::string& key, Image* image);
    void startWorker();
    void workerLoop();

    std::unordered_map<std::string, Texture2D*> _textures;  // one reference each

    std::mutex _queueMutex;
    std::condition_variable _queueChanged;
    std::deque<Request> _queue;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace engine
