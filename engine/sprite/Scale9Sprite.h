#pragma once
// The nine-slice sprite: a picture cut by its cap insets into corners that keep their size,
// edges that stretch along one axis and a centre that stretches along both, so it can be shown
// at any preferred size (its content size). Cap insets are the centre rectangle in the picture's
// own coordinates; Rect::ZERO means the middle third on each axis.
// Once it has a size (from its first picture or from the caller), a new sprite frame, texture or
// rectangle keeps that size and the insets; only an init* call takes the new picture's size.
#include <string>

#include "engine/sprite/Sprite.h"

namespace engine::ui {

class Scale9Sprite : public Sprite {
public:
    // Null for a missing image or frame, as for sprites.
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    Scale9Sprite() = default;
    bool init() override;
    using Sprite::initWithFile;
    using Sprite::initWithSpriteFrame;
    using Sprite::initWithSpriteFrameName;
    virtual bool initWithFile(const std::string& file, const Rect& capInsets);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);

    std::string getDescription() const override { return "Scale9Sprite"; }

    // The insets in effect: the given ones, or the middle thirds of the picture for Rect::ZERO.
    Rect getCapInsets() const;
    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    using Sprite::setSpriteFrame;
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The picture's own untrimmed size.
    const Size& getOriginalSize() const { return _untrimmedSize; }

    // Off: the picture is stretched whole instead of in nine pieces.
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

protected:
    void adoptFrameSize(const Size& untrimmedSize, bool initial) override;

    Rect _capInsets;
    bool _hasSize = false;
    bool _scale9Enabled = true;
};

}  // namespace engine::ui

namespace engine {
using ui::Scale9Sprite;
}
