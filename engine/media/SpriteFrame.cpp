/*
 * Creates and fills sprite frames; the short `create` describes an unrotated, untrimmed picture,
 * with zero offset and the rectangle's size as original size.
 */
#include "engine/media/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        // Gives up the reference held since `new`, so the rejected frame does not leak.
        frame->release();
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    // Checked before any assignment, so a refused call leaves the frame unchanged.
    if (!texture) return false;
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

}  // namespace engine
