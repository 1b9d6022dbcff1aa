/*
 * Drives a sprite through loading, failed and loaded looks while its image comes from the web or
 * the app. `setUrl` sorts the text into a download, an app image or a refusal, and `setState` then
 * calls the matching show method, which switches the spinner, failed mark and placeholder. `_url`
 * decides whether an answer still counts; it is empty for local images and after a failure. A
 * texture is let go through `removeTextureIfNeed` before the sprite is blanked, because blanking
 * loses the pointer.
 */
#include "framework/cache/UrlSprite.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/cache/FileCache.h"
#include "framework/cache/UrlImageLoader.h"
#include "framework/layout/elements/ImageElements.h"

namespace kavren {

namespace {

// Above the nine-slice placeholder, whenever either was added.
constexpr int kMarkZOrder = 1;
// The largest 32-bit count; at one second a turn step it lasts about 136 years.
constexpr unsigned kSpinForever = 4294967295u;

engine::SpriteFrame* findFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}


// Server text taken as an image of the app: a relative name of a sprite frame or a packed asset,
// so it can never reach another local file.
bool isAppImageName(const std::string& name) {
    // The ".." test looks at the whole text, so a harmless name such as "a..b.png" is refused too.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
        name.find("://") != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    // A loaded sprite frame is enough; the file lookup is needed only for other names.
    if (findFrame(name)) return true;
    auto* files = engine::FileUtils::getInstance();
    return files->isAssetPath(files->fullPathForFilename(name));
}

// The sprite `kept` (created with `parent` as its parent when missing) switched to `name`.
void showMark(engine::Node* parent, engine::Sprite*& kept, const std::string& name) {
    if (kept) {
        setSpriteImage(kept, name);
        return;
    }
    // If no sprite can be made the pointer stays null, so callers test it, and the next call tries
    // again.
    kept = makeSprite(nullptr, name);
    if (kept) parent->addChild(kept, kMarkZOrder);
}

}  // namespace

UrlSprite* UrlSprite::create(const engine::Size& size, const std::string& url) {
    return kavren::create<UrlSprite>(size, url);
}

UrlSprite::~UrlSprite() { removeTextureIfNeed(); }

bool UrlSprite::init(const engine::Size& size, const std::string& url) {
    if (!Sprite::init()) return false;
    // Must be set before `loadImage`, as an image already on disk can be answered inside that call
    // and is scaled to this size.
    _displaySize = size;
    setContentSize(size);
    if (!url.empty()) loadImage(url);
    return true;
}

// The URL already shown is not loaded again, and an empty text changes nothing; `clearUrl` is the
// way to blank the sprite. After a failure `_url` is empty, so the same URL is tried afresh.
void UrlSprite::setUrl(const std::string& url) {
    if (url.empty() || url == _url) return;
    if (UrlImageLoader::isWebUrl(url)) return loadImage(url);
    if (isAppImageName(url)) return loadLocalImage(url);
    engine::logf(engine::LogLevel::Warn, "UrlSprite: refused image %s", url.c_str());
    removeTextureIfNeed();
    showNoTexture();
    _url.clear();
    setState(kFailed);
}

void UrlSprite::loadLocalImage(const std::string& path) {
    // Cleared before the state changes: `showLoaded` takes the picture from `_localPath` only when
    // `_url` is not a web URL. This also makes a pending download's answer stale.
    _url.clear();
    _localPath = path;
    setState(kLoaded);
}

void UrlSprite::loadImage(const std::string& url) {
    // Must come before `showNoTexture`, which drops the texture this call needs to find.
    removeTextureIfNeed();
    showNoTexture();
    retain();  // kept alive until the answer; every answer releases it
    // URL and state are set before the request, since the answer may come inside `loadUrl`; set
    // afterwards, they would make it look stale or undo its loaded state.
    _url = url;
    setState(kLoading);
    UrlImageLoader::getInstance()->loadUrl(
        url, [this, url](bool ok, const std::string& path) { onImageAnswer(url, ok, path); });
}

void UrlSprite::onImageAnswer(const std::string& url, bool ok, const std::string& path) {
    if (_url == url) {
        engine::Texture2D* texture = ok ? engine::TextureCache::getInstance()->addImage(path) : nullptr;
        if (texture) {
            setTexture(texture);
            // The whole image is shown, and `showLoaded` derives the scale from this rectangle.
            setTextureRect(engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
            _localPath = path;
            setState(kLoaded);
        } else {
            // A cached file that is no image must go, so the next request downloads it again;
            // a built-in copy is never deleted.
            FileCache* cache = FileCache::getImages();
            if (ok && path == cache->getFullName(UrlImageLoader::cacheFileName(url)))
                engine::FileUtils::getInstance()->removeFile(path);
            // Emptied so that `setUrl` with the same URL starts a new attempt instead of returning
            // early.
            _url.clear();
            setState(kFailed);
        }
    }
    release();  // last: it may destroy this sprite
}

// A running download is not cancelled; its answer no longer matches and only gives its reference
// back.
void UrlSprite::clearUrl() {
    _url.clear();
    removeTextureIfNeed();
    showNoTexture();
}

void UrlSprite::showNoTexture() {
    // The cast picks the overload that takes a texture pointer.
    setTexture(static_cast<engine::Texture2D*>(nullptr));
    _rect = engine::Rect::ZERO;
    // Back to the fresh look, so a reused sprite centres and sizes its marks as a new one would.
    setContentSize(_displaySize);
    setScale(1);
}

// Replaces a nine-slice placeholder, if there is one, by an image on the sprite itself. The
// display size is set again afterwards because a sprite takes on the size of its image.
void UrlSprite::setPlaceHolder(const std::string& name) {
    if (_state == kLoaded) return;
    if (_placeholder) {
        removeChild(_placeholder);
        _placeholder = nullptr;
    }
    setSpriteImage(this, name);
    setContentSize(_displaySize);
}

// Reuses the existing child when there is one, looking for a frame first and then treating `name`
// as a file. Size and position are set on both paths.
void UrlSprite::setScale9PlaceHolder(const std::string& name, const engine::Rect& capInsets) {
    if (!_placeholder) {
        _placeholder = makeScale9Sprite(name, capInsets);
        if (!_placeholder) return;
        addChild(_placeholder);
    } else if (engine::SpriteFrame* frame = findFrame(name)) {
        _placeholder->setSpriteFrame(frame, capInsets);
    } else {
        _placeholder->setTexture(name);
        _placeholder->setCapInsets(capInsets);
    }
    _placeholder->setContentSize(_displaySize);
    centre(_placeholder);
}

// The show method runs even when the state is unchanged, so a repeated failure starts its delay
// again.
void UrlSprite::setState(LoadState state) {
    _state = state;
    switch (state) {
        case kLoading: return showLoading();
        case kFailed: return showFaided();
        case kLoaded: return showLoaded();
    }
}

void UrlSprite::removeTextureIfNeed() {
    engine::Texture2D* texture = getTexture();
    // Two holders are this sprite and the cache; a third means the texture is in use elsewhere,
    // and then the sprite keeps it as well.
    if (!texture || texture->getReferenceCount() > 2) return;
    engine::TextureCache::getInstance()->removeTexture(texture);
    setTexture(static_cast<engine::Texture2D*>(nullptr));
}

void UrlSprite::showLoading() {
    if (!_loadingImage.empty()) {
        showMark(this, _loadingSprite, _loadingImage);
        if (_loadingSprite) centre(_loadingSprite);
    }
    if (_placeholder) _placeholder->setVisible(true);
    if (_loadingSprite) {
        // One spin at a time, and no hide left over from an earlier failure.
        _loadingSprite->stopAllActions();
        _loadingSprite->setVisible(true);
        // 180 degrees in one second, so a full turn takes two.
        _loadingSprite->runAction(
            engine::Repeat::create(engine::RotateBy::create(1, kSpinDegreesPerSecond), kSpinForever));
    }
    if (_failedSprite) {
        // Stops a delayed show left from an earlier failure, which would otherwise bring the
        // failed mark up over the spinner.
        _failedSprite->stopAllActions();
        _failedSprite->setVisible(false);
    }
}

// A downloaded image already has its texture from `onImageAnswer`; other images are set here. For
// a display size of 100 x 50 and an image of 200 x 200 the factors are 0.5 and 0.25: `scaleMode` 0
// takes 0.25 and shows 50 x 50, other values take 0.5 and show 100 x 100.
void UrlSprite::showLoaded() {
    if (!UrlImageLoader::isWebUrl(_url)) setSpriteImage(this, _localPath);
    const engine::Size& shown = getTextureRect().size;
    if (shown.width > 0 && shown.height > 0) {
        float sx = _displaySize.width / shown.width;
        float sy = _displaySize.height / shown.height;
        setScale(scaleMode == 0 ? std::min(sx, sy) : std::max(sx, sy));
    }
    if (_loadingSprite) {
        _loadingSprite->setVisible(false);
        _loadingSprite->stopAllActions();
    }
    if (_placeholder) _placeholder->setVisible(false);
    if (_failedSprite) {
        _failedSprite->stopAllActions();
        _failedSprite->setVisible(false);
    }
}

void UrlSprite::showFaided() {
    if (!_failedImage.empty()) {
        showMark(this, _failedSprite, _failedImage);
        if (_failedSprite) {
            centre(_failedSprite);
            // A mark reused from an earlier failure may still be visible; it is hidden until the
            // delay has passed.
            _failedSprite->setVisible(false);
        }
    }
    if (_placeholder) _placeholder->setVisible(true);
    if (!_failedSprite) return;  // the spinner goes on turning
    _failedSprite->stopAllActions();
    _failedSprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(kFailedLookDelay), engine::Show::create()));
    // The spinner hides after the same delay as the mark appears, then its endless turning is
    // stopped. The action runs on the spinner itself, so the captured pointer is live when it is
    // used.
    if (engine::Sprite* spinner = _loadingSprite) {
        spinner->runAction(engine::Sequence::create(engine::DelayTime::create(kFailedLookDelay),
                                                    engine::Hide::create(),
                                                    engine::CallFunc::create([spinner] { spinner->stopAllActions(); })));
    }
}

void UrlSprite::onExit() {
    Sprite::onExit();
    // Tested before `_url` is emptied, since only a web image's texture is let go here. Coming
    // back into the scene does not load it again.
    if (UrlImageLoader::isWebUrl(_url)) removeTextureIfNeed();
    _url.clear();  // an answer still under way is now stale
}

void UrlSprite::centre(engine::Node* child) const {
    const engine::Size& size = getContentSize();
    child->setPosition(engine::Vec2(size.width / 2, size.height / 2));
}

}  // namespace kavren
