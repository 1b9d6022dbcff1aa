/*
 * Turns an action's progress into a timer percentage. Both actions share one interpolation helper
 * and differ in where the start value comes from: ProgressTo reads it from the timer in
 * startWithTarget(), ProgressFromTo gets it on creation.
 */
#include "engine/sprite/ProgressActions.h"

#include "engine/sprite/ProgressTimer.h"

namespace engine {

namespace {
// Linear: from 20 to 60 at t 0.25 gives 30. Results outside 0 to 100 are clamped by the timer's
// setter.
void setPercentage(Node* target, float from, float to, float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) timer->setPercentage(from + (to - from) * t);
}
}  // namespace

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a = new ProgressTo();
    return autoreleasedIf(a, a->initWithDuration(duration, percent));
}

bool ProgressTo::initWithDuration(float duration, float percent) {
    _to = percent;
    return ActionInterval::initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const { return create(_duration, _to); }

// Reads the start value at each start, so running the action again continues from where the timer
// then stands. clone() can therefore leave it out.
void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    _from = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t) { setPercentage(_target, _from, _to, t); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* a = new ProgressFromTo();
    return autoreleasedIf(a, a->initWithDuration(duration, fromPercent, toPercent));
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercent, float toPercent) {
    _from = fromPercent;
    _to = toPercent;
    return ActionInterval::initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(_duration, _from, _to); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(_duration, _to, _from); }

void ProgressFromTo::update(float t) { setPercentage(_target, _from, _to, t); }

}  // namespace engine
