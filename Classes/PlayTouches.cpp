/*
 * Turns touch events into pans and zooms of a picture and tells the scene whether a gesture was a
 * tap. The first finger clears _moved; a drag past the threshold or a second finger sets it for
 * the rest of the gesture, and end reads it. The number of held fingers picks the route in move:
 * one drags, two go to pinch. The enabled flag gates all three and is off while a delayed step
 * waits.
 */
#include "Classes/PlayTouches.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/PlayPictureView.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/platform/Device.h"
#include "framework/base/NodeHelpers.h"

using engine::Vec2;

namespace {

// Fingers closer than this (design units) give no usable ratio.
constexpr float kMinPinchDistance = 1e-3f;

}  // namespace

bool PlayTouches::begin(engine::Touch* touch, const PlayPictureView* picture) {
    if (!_enabled || !touch || !picture || !picture->getParent()) return false;
    const Vec2 inParent = picture->getParent()->convertToNodeSpace(touch->getLocation());
    if (!picture->getBoundingBox().containsPoint(inParent)) return false;
    // Fingers go by id: a new touch of an id replaces one whose end never came.
    forget(touch);
    // Evaluated after forget, so a stale touch with the same id does not count as a second finger.
    _moved = !_touches.empty();
    _touches.emplace_back(touch);
    return true;
}

PlayTouches::Move PlayTouches::move(engine::Touch* touch, PlayPictureView* picture, bool allowPan) {
    if (!_enabled || !picture || !touch) return Move::kNone;
    if (_touches.size() == 1) {
        if (!_moved) {
            const Vec2 d = touch->getLocation() - touch->getStartLocation();
            const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
            const float sx = view ? view->getScaleX() : 1.0f;
            const float sy = view ? view->getScaleY() : 1.0f;
            // The floor of 1 avoids a division by zero. At 160 dpi the threshold is 0.04375 * 160
            // = 7 screen pixels, measured from where the finger went down, so a slow drag still
            // reaches it.
            const float dpi = static_cast<float>(std::max(engine::Device::getDPI(), 1));
            if (std::hypot(d.x * sx, d.y * sy) / dpi > kDragInches) _moved = true;
        }
        if (allowPan) picture->moveContent(touch->getDelta());
        return Move::kDrag;
    }
    if (_touches.size() == 2) return pinch(picture, allowPan);
    return Move::kNone;
}

PlayTouches::Move PlayTouches::pinch(PlayPictureView* picture, bool allowPan) {
    engine::Touch* first = _touches.front().get();
    engine::Touch* second = std::next(_touches.begin())->get();
    const Vec2 p0 = first->getLocation(), p1 = second->getLocation();
    const Vec2 q0 = first->getPreviousLocation(), q1 = second->getPreviousLocation();
    const float before = q0.distance(q1);
    // Fingers that were on one point give no ratio; the next move has one.
    if (before < kMinPinchDistance) return Move::kNone;
    // Relative change of the distance: 200 to 220 gives 0.1 and zooms; 200 to 201 gives 0.005,
    // below kPanRatio, and pans by the first finger's movement.
    const float r = p0.distance(p1) / before - 1;
    if (std::fabs(r) < kPanRatio) {
        if (allowPan) picture->moveContent(p0 - q0);
        return Move::kPan;
    }
    engine::Sprite* content = picture->getContentSprite();
    if (!content) return Move::kNone;
    const float s = content->getScaleX();
    const float low = picture->getMinScale();
    // A picture whose fit zoom exceeds the largest zoom stays at its fit zoom.
    const float high = std::max(picture->getMaxScale(), low);
    // Half of the change is applied: at zoom 1 with r = 0.1 the new zoom is 1.05. std::clamp needs
    // low <= high, which the max above guarantees.
    const float n = std::clamp(s * (r * 0.5f + 1), low, high);
    picture->scaleContent(n);
    // Taken at the new zoom: the move puts the midpoint's picture point back under the fingers.
    const Vec2 m = picture->convertToImagePosition((p0 + p1) * 0.5f);
    picture->moveContent(m * (s - n));
    return Move::kZoom;
}

bool PlayTouches::end(engine::Touch* touch) {
    if (touch) forget(touch);
    // After a pinch the first lift fails on the finger still held, and the last one on _moved.
    return _enabled && _touches.empty() && !_moved;
}

void PlayTouches::forget(engine::Touch* touch) {
    const int id = touch->getId();
    _touches.remove_if([id](const engine::RefPtr<engine::Touch>& held) { return held->getId() == id; });
}

void PlayTouches::runDelayed(engine::Node* owner, int& counter, std::function<void()> fn, float delay) {
    if (!owner) return;
    const std::string key = "delayed_" + std::to_string(++counter);
    _enabled = false;
    owner->scheduleOnce(
        [this, fn = std::move(fn)](float) {
            // Touches are back on before fn runs, so fn can switch them off again or start another
            // delayed step.
            _enabled = true;
            if (fn) fn();
        },
        delay, key);
}

void PlayTouches::showWrongMark(engine::Node* root, const Vec2& location, int zOrder) {
    if (!root) return;
    if (!_wrongMark) {
        _wrongMark = kavren::makeSprite(root, kWrongMark);
        if (!_wrongMark) return;
        _wrongMark->setAnchorPoint({0.5f, 0});
        if (zOrder != 0) _wrongMark->setLocalZOrder(zOrder);
    }
    engine::Sprite* mark = _wrongMark.get();
    mark->setPosition(mark->getParent()->convertToNodeSpace(location));
    // A new tap can find the reused sprite in mid-animation; without the stop, the earlier run's
    // Hide would cut the new one short.
    mark->stopAllActions();
    mark->setOpacity(0);
    mark->setRotation(0);
    mark->setVisible(true);
    auto* wobble = engine::Sequence::create(engine::RotateBy::create(0.1f, 25), engine::RotateBy::create(0.1f, -25));
    mark->runAction(engine::Sequence::create(engine::FadeIn::create(0.15f), engine::Repeat::create(wobble, 2),
                                             engine::FadeOut::create(0.15f), engine::Hide::create()));
}
