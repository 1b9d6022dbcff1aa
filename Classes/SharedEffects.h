#pragma once
// Effects many screens share: a light burst that goes back to its pool when it ends, a light
// sweep with a pulse for a button, and a coin label that counts up. Each lives in actions and
// timers of the nodes it touches, so it ends with them. Main thread only.
#include "engine/label/Label.h"

namespace kavren {
class FlatButton;
class SpineAnimation;
}  // namespace kavren

// A pooled "spine/light_collect.json" playing "light_collect" once on track 1, at scale 1 and
// position (0, 0); it removes itself (back to the pool) when the animation completes. The caller
// adds and places it. Null when the pool cannot make one.
kavren::SpineAnimation* makeLightCollectSpine();

// After `delay`, for the button's lifetime: a double pulse, then two light beams sweep across the
// button's shape (the clipping node "flashlight" at z 1000), then 3 s of rest. Null does nothing.
void runBtnFlashAndScaleAnim(kavren::FlatButton* button, float delay);

// Counts the label up from `baseCoins` to `baseCoins` x `multiplier` in ticks of 1/30 s (repeating
// timer "coinIncreaseAni" on the label); the last tick shows the target. Null does nothing.
void increaseCoinsTo(engine::Label* label, int baseCoins, int multiplier);
