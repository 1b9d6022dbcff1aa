/*
 * Holds a sprite and the settings for showing part of it; draw() only reports the timer to the
 * render texture being filled.
 */
#include "engine/sprite/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/sprite/RenderTexture.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    return autoreleasedIf(p, p->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    setSprite(sprite);
    _percentage = 0;
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    // The size is taken once, here; a later resize of the sprite reaches the timer only through
    // another setSprite(). Null gives a size of zero.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

// std::clamp would let NaN through, since its comparisons are all false.
void ProgressTimer::setPercentage(float percentage) {
    // NaN counts as empty.
    _percentage = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::draw() { RenderTexture::noteDrawn(this); }

}  // namespace engine
