/*
 * Turns the time steps of an interval into progress and hands it to update, which subclasses fill
 * in.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    if (std::isnan(duration) || duration < 0) {
        logf(LogLevel::Error, "action: refused duration %f", static_cast<double>(duration));
        return false;
    }
    _duration = duration;
    _elapsed = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _started = false;
}

// A step is required first, so even an action of zero duration applies its end state before it
// counts as done.
bool ActionInterval::isDone() const { return _started && _elapsed + kTolerance >= _duration; }

void ActionInterval::step(float dt) {
    _started = true;
    _elapsed += dt;
    // The end test comes first, so a zero duration gives 1 instead of dividing by zero.
    double t = _elapsed + kTolerance >= _duration ? 1.0 : std::clamp(_elapsed / _duration, 0.0, 1.0);
    update(static_cast<float>(t));
}

}  // namespace engine
