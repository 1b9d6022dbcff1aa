#pragma once
// A sprite that shows the image of a URL (through UrlImageLoader) or one of the app's own images,
// at a fixed display size: scaled to fit inside it (`scaleMode` 0) or to cover it (any other
// value). While loading it shows a spinning loading image over an optional nine-slice
// placeholder; after a failure the placeholder stays and, when a failed image is set, the spinner
// gives way to it after 0.5 s. Only the answer for the URL it still shows changes it: a new URL,
// `clearUrl` or leaving the scene makes older answers stale. Waiting for an answer keeps one
// reference to the sprite, which every answer, stale or not, gives back.
// `setUrl` takes text from the server: only "http://" and "https://" values are downloaded; other
// values must be relative image names of the app (a sprite frame or a packed asset, no ".."), and
// anything else shows the failed look.
#include <string>

#include "engine/base/Types.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"

namespace kavren {

class UrlSprite : public engine::Sprite {
public:
    enum LoadState : int { kLoading = 0, kFailed = 1, kLoaded = 2 };

    static constexpr float kFailedLookDelay = 0.5f;
    static constexpr float kSpinDegreesPerSecond = 180;

    // Autoreleased; null when init fails.
    static UrlSprite* create(const engine::Size& size, const std::string& url);

    UrlSprite() = default;
    ~UrlSprite() override;
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::Sprite::init;

public:
    // A non-empty `url` is downloaded at once (`loadImage`).
    virtual bool init(const engine::Size& size, const std::string& url);
    std::string getDescription() const override { return "UrlSprite"; }

    void setUrl(const std::string& url);
    // Shows the frame or file `path` at once, in state loaded, with no download.
    void loadLocalImage(const std::string& path);
    void loadImage(const std::string& url);
    void clearUrl();

    // Shown by the sprite itself until an image loads (ignored once loaded).
    void setPlaceHolder(const std::string& name);
    void setScale9PlaceHolder(const std::string& name, const engine::Rect& capInsets);
    // Used the next time the loading or failed look is shown.
    void setLoadingImage(const std::string& name) { _loadingImage = name; }
    void setFailedImage(const std::string& name) { _failedImage = name; }

    LoadState getState() const { return _state; }
    void setState(LoadState state);
    const engine::Size& getDisplaySize() const { return _displaySize; }
    const std::string& getUrl() const { return _url; }
    const std::string& getLocalPath() const { return _localPath; }
    engine::Sprite* getLoadingSprite() const { return _loadingSprite; }
    engine::Sprite* getFailedSprite() const { return _failedSprite; }
    engine::Scale9Sprite* getScale9PlaceHolder() const { return _placeholder; }

    // Lets go of the texture, and drops it from the texture cache, when only this sprite and
    // the cache hold it.
    void removeTextureIfNeed();

    virtual void showLoading();
    virtual void showLoaded();
    virtual void showFaided();

    void onExit() override;

    int scaleMode = 0;

private:
    void showNoTexture();
    void onImageAnswer(const std::string& url, bool ok, const std::string& path);
    void centre(engine::Node* child) const;

    LoadState _state = kLoading;
    engine::Size _displaySize;
    std::string _url;
    std::string _loadingImage;
    std::string _failedImage;
    std::string _localPath;
    engine::Sprite* _loadingSprite = nullptr;      // child
    engine::Sprite* _failedSprite = nullptr;       // child
    engine::Scale9Sprite* _placeholder = nullptr;  // child
};

}  // namespace kavren
