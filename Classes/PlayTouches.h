#pragma once
// The gesture side of a play scene's touches on its picture, shared by both play modes: the
// fingers down (held, in the order they went down), whether the gesture is a drag or uses more
// than one finger (so its end is no tap), the one-finger pan with its drag threshold, the
// two-finger pan or zoom about the fingers' midpoint, the delayed steps that refuse touches while
// they wait, and the wrong-tap marker. What a tap means stays the scene's. Main thread only.
#include <functional>
#include <list>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/events/Touch.h"
#include "engine/scene/ChildRef.h"
#include "engine/sprite/Sprite.h"

class PlayPictureView;

class PlayTouches {
public:
    // Past this (x and y in screen pixels over the screen's dots per inch) a finger drags.
    static constexpr float kDragInches = 0.04375f;
    // Below this change of the two fingers' distance the gesture pans.
    static constexpr float kPanRatio = 0.01f;
    static constexpr const char* kWrongMark = "game/error.png";

    enum class Move { kNone, kDrag, kPan, kZoom };

    // While off every touch is refused and ends are no taps.
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isMoved() const { return _moved; }
    size_t fingers() const { return _touches.size(); }

    // A finger going down: accepted while enabled and on `picture`'s bounding box. A second finger
    // makes the gesture a pinch.
    bool begin(engine::Touch* touch, const PlayPictureView* picture);
    // A finger moving: one finger pans (and past the threshold drags), two pan or zoom within the
    // picture's zoom range; more do nothing. `allowPan` false keeps the picture still except for zooms.
    Move move(engine::Touch* touch, PlayPictureView* picture, bool allowPan = true);
    // A finger lifted or cancelled: whether the gesture was a tap (enabled, the last finger, never moved).
    bool end(engine::Touch* touch);
    void clear() { _touches.clear(); }

    // Runs `fn` once after `delay` on `owner`'s one-shot timer "delayed_<n>" (n: ++counter, one
    // counter per kind of scene), touches refused meanwhile. `owner` must own this object.
    void runDelayed(engine::Node* owner, int& counter, std::function<void()> fn, float delay);

    // The wrong-tap marker at the world point `location`: made under `root` (at `zOrder`) the
    // first time, then reused; it fades in, wobbles twice, fades out and hides.
    void showWrongMark(engine::Node* root, const engine::Vec2& location, int zOrder = 0);
    engine::Sprite* getWrongMark() const { return _wrongMark.get(); }

private:
    void forget(engine::Touch* touch);
    Move pinch(PlayPictureView* picture, bool allowPan);

    bool _enabled = true;
    bool _moved = false;
    // Held, so that a finger the dispatcher dropped without an end can never dangle here.
    std::list<engine::RefPtr<engine::Touch>> _touches;
    engine::ChildRef<engine::Sprite> _wrongMark;
};
