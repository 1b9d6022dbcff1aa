/*
 * Runs its own clock and drives the wrapped action through update alone, so the inner action's
 * elapsed time does not advance.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action, tween::Curve curve, tween::Mode mode, float param) {
    if (!action || !std::isfinite(param)) return false;
    if (curve == tween::Curve::Elastic && param <= 0) return false;
    _inner = action;
    _curve = curve;
    _mode = mode;
    _param = param;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action needs the target too, since it records its start values here and changes
    // the node itself.
    if (_inner) _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_inner) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (_inner) _inner->update(tween::ease(_curve, _mode, t, _param));
}

}  // namespace engine
