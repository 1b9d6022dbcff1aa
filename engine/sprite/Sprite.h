#pragma once
// A picture node: a rectangle of a texture, shown at the size of its untrimmed frame (or of the
// rectangle when no frame says otherwise). Nothing is drawn; what it shows is kept so layouts,
// hit tests and the host's snapshot see it: the texture, the rectangle, the flips and the name
// of the image or frame it came from (getResourceName).
// Reference counts: a sprite holds exactly one reference to its texture and none to a sprite
// frame, so a cached texture used by one sprite has count 2; a new texture releases the old.
// Factories give nullptr (and a log line) for a missing image, frame or texture. The anchor is
// the middle. init* functions are virtual so that subclasses may replace how they load.
#include <string>

#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode;

// How a picture is combined with what lies below it, as the GL blend factors name it.
struct BlendFunc {
    enum Factor : int { kZero = 0, kOne = 1, kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303 };
    int src = kOne;
    int dst = kOneMinusSrcAlpha;

    bool operator==(const BlendFunc&) const = default;
    // Premultiplied alpha: the default of every sprite.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // Light adds to what lies below (glows, beams).
    static const BlendFunc ADDITIVE;
};

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

    // An empty sprite: no texture, size zero; any init* or setter may give it a picture later.
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    std::string getDescription() const override { return "Sprite"; }
    // The file or frame name it shows; the texture's path when it was given a texture or an
    // unnamed frame.
    const std::string& getResourceName() const { return _resourceName; }

    Texture2D* getTexture() const { return _texture.get(); }
    // Keeps the rectangle, except that a sprite without one takes the whole texture.
    virtual void setTexture(Texture2D* texture);
    // The whole image of the file; a missing file changes nothing.
    virtual void setTexture(const std::string& file);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rotated; }
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // Offset of the trimmed picture from the centre of the untrimmed one, as the frame gave it.
    const Vec2& getFrameOffset() const { return _frameOffset; }
    const Size& getUntrimmedSize() const { return _untrimmedSize; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // From SpriteFrameCache; an unknown name changes nothing.
    virtual void setSpriteFrame(const std::string& name);
    // A new autoreleased frame describing what the sprite shows; nullptr without a texture.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    // The batch node it is drawn by: its parent, when that is one.
    SpriteBatchNode* getBatchNode() const;

    void draw() override;

protected:
    // Called whenever a new picture sets the size; `initial` when an init* call set it.
    virtual void adoptFrameSize(const Size& untrimmedSize, bool initial);
    bool show(Texture2D* texture, const Rect& rect, bool rotated, const Size& untrimmedSize,
              const Vec2& offset, const std::string& resourceName, bool initial);

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Size _untrimmedSize;
    Vec2 _frameOffset;
    bool _flippedX = false, _flippedY = false;
    BlendFunc _blendFunc;
    std::string _resourceName;
};

}  // namespace engine
