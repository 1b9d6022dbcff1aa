/*
 * Adds nine-slice bookkeeping to Sprite: the cap insets and whether the node already has a size.
 * The init* calls that take insets store them and leave the loading to Sprite, whose show() calls
 * back adoptFrameSize() once the texture is set. That callback decides between the new picture's
 * size and the one already held.
 */
#include "engine/sprite/Scale9Sprite.h"

#include "engine/actions/Action.h"

namespace engine::ui {

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    return autoreleasedIf(s, s->init());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    return autoreleasedIf(s, s->initWithFile(file, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    return autoreleasedIf(s, s->initWithSpriteFrame(frame, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    return autoreleasedIf(s, s->initWithSpriteFrameName(name, capInsets));
}

bool Scale9Sprite::init() {
    _capInsets = Rect::ZERO;
    return Sprite::init();
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets) {
    _capInsets = capInsets;
    return Sprite::initWithFile(file);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    _capInsets = capInsets;
    return Sprite::initWithSpriteFrame(frame);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    _capInsets = capInsets;
    return Sprite::initWithSpriteFrameName(name);
}

// The middle third is worked out on each call, so it follows a new picture: 90 x 60 gives the
// rectangle (30, 20, 30, 20).
Rect Scale9Sprite::getCapInsets() const {
    if (_capInsets != Rect::ZERO) return _capInsets;
    Size third = _untrimmedSize / 3;
    return {third.width, third.height, third.width, third.height};
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    setSpriteFrame(frame);
    _capInsets = capInsets;
}

void Scale9Sprite::setContentSize(const Size& size) {
    _hasSize = true;
    Sprite::setContentSize(size);
}

void Scale9Sprite::adoptFrameSize(const Size& untrimmedSize, bool initial) {
    if (initial) _hasSize = false;
    if (_hasSize) return;
    // Bypasses the override above, which would set _hasSize even for an empty sprite. After init()
    // without a texture the flag stays false, so the first picture still gives its size.
    Node::setContentSize(untrimmedSize);
    _hasSize = _texture != nullptr;
}

}  // namespace engine::ui
