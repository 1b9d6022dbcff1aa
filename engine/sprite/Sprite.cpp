/*
 * Keeps what a sprite shows in step: texture, rectangle, rotation, untrimmed size, offset and
 * resource name. The init* calls and setters find a texture or frame and, unless only the texture
 * is swapped, end in show(), which stores the whole set and then lets adoptFrameSize() settle the
 * node's size. The initial flag tells that hook whether an init* call or a later setter is at
 * work. show() records the name it is handed, so functions that know a better one write it
 * afterwards.
 */
#include "engine/sprite/Sprite.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/SpriteBatchNode.h"

namespace engine {

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFunc::kOne, BlendFunc::kOneMinusSrcAlpha};
const BlendFunc BlendFunc::ADDITIVE{BlendFunc::kSrcAlpha, BlendFunc::kOne};

namespace {
// Dereferences the texture, so callers test for null first.
Rect wholeTexture(const Texture2D* texture) { return {Vec2::ZERO, texture->getContentSize()}; }

// An empty name never reaches the cache but is logged like a missing image.
Texture2D* loadTexture(const std::string& file) {
    Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    if (!texture) logf(LogLevel::Warn, "Sprite: no image '%s'", file.c_str());
    return texture;
}

SpriteFrame* findFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) logf(LogLevel::Warn, "Sprite: no sprite frame '%s'", name.c_str());
    return frame;
}
}  // namespace

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return autoreleasedIf(s, s->init());
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    return autoreleasedIf(s, s->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    return autoreleasedIf(s, s->initWithFile(file, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    return autoreleasedIf(s, s->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite();
    return autoreleasedIf(s, s->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    return autoreleasedIf(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new Sprite();
    return autoreleasedIf(s, s->initWithSpriteFrameName(name));
}

bool Sprite::init() { return show(nullptr, Rect::ZERO, false, Size::ZERO, Vec2::ZERO, "", true); }

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = loadTexture(file);
    return texture && show(texture, wholeTexture(texture), false, texture->getContentSize(), Vec2::ZERO, file, true);
}

// The rectangle also serves as the untrimmed size: a 32 x 32 piece of a 256 x 256 image makes a 32
// x 32 node.
bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = loadTexture(file);
    return texture && show(texture, rect, false, rect.size, Vec2::ZERO, file, true);
}

// Null is passed on with a zero rectangle, so the overload below does the logging and refusing.
bool Sprite::initWithTexture(Texture2D* texture) {
    return initWithTexture(texture, texture ? wholeTexture(texture) : Rect::ZERO, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log(LogLevel::Warn, "Sprite: no texture");
        return false;
    }
    return show(texture, rect, rotated, rect.size, Vec2::ZERO, texture->getPath(), true);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        log(LogLevel::Warn, "Sprite: no sprite frame");
        return false;
    }
    return show(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOriginalSize(),
                frame->getOffset(), frame->getTexture()->getPath(), true);
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = findFrame(name);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    // Must follow initWithSpriteFrame(), which has just stored the texture's path as the name.
    _resourceName = name;
    return true;
}

bool Sprite::show(Texture2D* texture, const Rect& rect, bool rotated, const Size& untrimmedSize,
                  const Vec2& offset, const std::string& resourceName, bool initial) {
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _untrimmedSize = untrimmedSize;
    _frameOffset = offset;
    _resourceName = resourceName;
    // Comes last because an override may read the fields set above; Scale9Sprite looks at
    // _texture.
    adoptFrameSize(untrimmedSize, initial);
    return true;
}

// In a plain sprite, a new frame or rectangle therefore replaces a size the caller had set.
void Sprite::adoptFrameSize(const Size& untrimmedSize, bool) { setContentSize(untrimmedSize); }

void Sprite::setTexture(Texture2D* texture) {
    if (texture == _texture.get()) return;
    _texture = texture;
    _resourceName = texture ? texture->getPath() : std::string();
    // A sprite that began empty has no rectangle to keep; setTextureRect() also gives the node its
    // size.
    if (texture && _rect.size == Size::ZERO) setTextureRect(wholeTexture(texture));
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = loadTexture(file);
    if (!texture) return;
    setTexture(texture);
    // The call above keeps an existing rectangle and returns at once for the same texture, so the
    // whole image has to be selected here.
    setTextureRect(wholeTexture(texture));
    _resourceName = file;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    show(_texture.get(), rect, rotated, untrimmedSize, _frameOffset, _resourceName, false);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return;
    show(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOriginalSize(), frame->getOffset(),
         frame->getTexture()->getPath(), false);
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = findFrame(name);
    if (!frame) return;
    setSpriteFrame(frame);
    _resourceName = name;
}

// The frame carries no resource name: giving it back to setSpriteFrame() restores the picture, but
// the name becomes the texture's path.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_texture) return nullptr;
    return SpriteFrame::create(_texture.get(), _rect, _rotated, _frameOffset, _untrimmedSize);
}

// Compares values, not frame objects, so an equal frame made separately also counts as displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect &&
           frame->isRotated() == _rotated && frame->getOffset() == _frameOffset;
}

SpriteBatchNode* Sprite::getBatchNode() const { return dynamic_cast<SpriteBatchNode*>(getParent()); }

void Sprite::draw() { RenderTexture::noteDrawn(this); }

}  // namespace engine
