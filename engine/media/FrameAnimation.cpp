/*
 * Builds autoreleased animations by passing a new object through init, which replaces frames,
 * delay and loop count together and always returns true, so create ignores its result.
 */
#include "engine/media/FrameAnimation.h"

namespace engine {

FrameAnimation* FrameAnimation::create() { return create({}, 0, 1); }

FrameAnimation* FrameAnimation::create(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    auto* animation = new FrameAnimation();
    animation->init(frames, delayPerUnit, loops);
    animation->autorelease();
    return animation;
}

bool FrameAnimation::init(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    _frames = frames;
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    return true;
}

}  // namespace engine
