/*
 * Moves a node along a cubic curve and turns it to the slope: the start point is recorded when the
 * action starts, and each update computes position and tangent from the progress t alone.
 */
#include "framework/effects/BezierToWithRotation.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace kavren {

BezierToWithRotation* BezierToWithRotation::create(float duration, const engine::BezierConfig& config) {
    auto* action = new BezierToWithRotation;
    return engine::autoreleasedIf(action, action->initWithDuration(duration, config));
}

bool BezierToWithRotation::initWithDuration(float duration, const engine::BezierConfig& config) {
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    _config = config;
    return true;
}

void BezierToWithRotation::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so a clone or a second run sets out from wherever its target
    // then is.
    if (target) _start = target->getPosition();
}

void BezierToWithRotation::update(float t) {
    if (!_target) return;
    const engine::Vec2& p0 = _start;
    const engine::Vec2& p1 = _config.controlPoint1;
    const engine::Vec2& p2 = _config.controlPoint2;
    const engine::Vec2& p3 = _config.endPosition;
    float u = 1 - t;
    engine::Vec2 position = p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
    // The derivative of the line above: 3 * (p1 - p0) at t = 0 and 3 * (p3 - p2) at t = 1. A
    // tangent of (1, 1) gives a rotation of -45; for (0, 5) the division yields infinity and atan
    // a quarter turn, so -90.
    engine::Vec2 tangent = p0 * (-3 * u * u) + p1 * (3 * u * (1 - 3 * t)) + p2 * (3 * t * (2 - 3 * t)) + p3 * (3 * t * t);
    // A vanishing tangent has no direction: atan(0 / 0) would turn the node to NaN.
    if (tangent.x != 0 || tangent.y != 0)
        _target->setRotation(-57.29578f * std::atan(tangent.y / tangent.x));
    _target->setPosition(position);
}

}  // namespace kavren
