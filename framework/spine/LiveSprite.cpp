/*
 * Hands one shared texture down the node tree, so a sprite can tell whether a named frame draws
 * from the same texture as its group. The batch node picks the texture in init, addChild passes it
 * to a newly attached LiveSprite, and setParent drops it on the way out. It travels one level per
 * addChild, so a subtree must be attached from the top down for deeper sprites to receive it.
 */
#include "framework/spine/LiveSprite.h"

#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"

namespace {

// Compares texture pointers, not names or contents. A null texture answers false before the frame
// cache is asked.
bool frameDrawsFrom(const std::string& name, const engine::Texture2D* texture) {
    if (!texture) return false;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame && frame->getTexture() == texture;
}

// The image file `name` when one exists and loads; no log line for a name that is only a frame.
engine::Texture2D* loadImage(const std::string& name) {
    if (!engine::FileUtils::getInstance()->isFileExist(name)) return nullptr;
    return engine::TextureCache::getInstance()->addImage(name);
}

// `new` starts with one reference: a failed init gives it up at once, a successful one leaves it
// to the autorelease pool, so a caller keeps the sprite by retaining or parenting it.
template <class Init>
LiveSprite* made(Init&& init) {
    auto* sprite = new LiveSprite();
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

LiveSprite* LiveSprite::create(const std::string& file) {
    return made([&](LiveSprite* s) { return s->initWithFile(file); });
}

LiveSprite* LiveSprite::createWithTexture(engine::Texture2D* texture) {
    return made([&](LiveSprite* s) { return s->initWithTexture(texture); });
}

LiveSprite* LiveSprite::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    return made([&](LiveSprite* s) { return s->initWithTexture(texture, rect); });
}

LiveSprite* LiveSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return made([&](LiveSprite* s) { return s->initWithSpriteFrame(frame); });
}

bool LiveSprite::initWithFile(const std::string& file) {
    _file = file;
    return engine::Sprite::initWithFile(file);
}

void LiveSprite::setSpriteFrame(const std::string& name) {
    if (engine::Texture2D* texture = loadImage(name)) {
        // A 200 x 100 image is shown with the rectangle (0, 0, 200, 100) and the same size as its
        // untrimmed size.
        engine::Size size = texture->getContentSize();
        show(texture, engine::Rect(0, 0, size.width, size.height), false, size, engine::Vec2::ZERO, name, false);
        return;
    }
    engine::Sprite::setSpriteFrame(name);
}

bool LiveSprite::checkSpriteFrameInBatch(const std::string& name) const {
    return frameDrawsFrom(name, _batchTexture.get());
}

void LiveSprite::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    engine::Sprite::addChild(child, localZOrder, name);
    // Checked after the base call, so the texture goes only to a child that really was attached
    // here.
    if (!_batchTexture || !child || child->getParent() != this) return;
    if (auto* sprite = dynamic_cast<LiveSprite*>(child)) sprite->setBatchTexture(_batchTexture.get());
}

void LiveSprite::setParent(engine::Node* parent) {
    // Only a null parent clears the texture; the call made while attaching passes a real parent
    // and leaves it alone.
    if (!parent) _batchTexture = nullptr;
    engine::Sprite::setParent(parent);
}

namespace kavren {

bool LiveSpriteBatchNode::init(const std::string& name) {
    if (!Node::init()) return false;
    // The frame wins over the image file here, the reverse of LiveSprite::setSpriteFrame.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        _texture = frame->getTexture();
    if (!_texture) _texture = engine::TextureCache::getInstance()->addImage(name);
    return _texture != nullptr;
}

bool LiveSpriteBatchNode::checkSpriteFrameInBatch(const std::string& name) const {
    return frameDrawsFrom(name, _texture.get());
}

void LiveSpriteBatchNode::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    engine::Node::addChild(child, localZOrder, name);
    if (!child || child->getParent() != this) return;
    if (auto* sprite = dynamic_cast<LiveSprite*>(child)) sprite->setBatchTexture(_texture.get());
}

}  // namespace kavren
