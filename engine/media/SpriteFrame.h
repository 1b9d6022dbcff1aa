#pragma once
// One picture inside a texture: the rectangle it occupies (in points, as the sheet gives it; a
// rotated frame lies turned by 90 degrees in the texture), the offset of the trimmed picture from
// the centre of the untrimmed one, and the untrimmed (original) size. Holds its texture.
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/media/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // Autoreleased; null without a texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    SpriteFrame() = default;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    const Rect& getRectInPixels() const { return _rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }
    const Size& getOriginalSizeInPixels() const { return _originalSize; }

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
