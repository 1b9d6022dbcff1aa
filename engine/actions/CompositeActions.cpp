/*
 * Runs actions in order, side by side, or over and over, while each composite looks like a single
 * action to its owner. Sequence, Spawn and Repeat turn their own progress into seconds and then
 * into progress for their elements; RepeatForever passes the raw time step on instead. Elements
 * share the composite's target and are started and stopped by it. An element may stop the
 * composite or take the node out of the scene, so the loops test interrupted() after running one
 * and return without touching further elements.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

bool isInstant(const FiniteTimeAction* action) { return dynamic_cast<const ActionInstant*>(action) != nullptr; }

// Brings an element to its end. Instants go through their step, which game subclasses extend.
void finish(FiniteTimeAction* action) {
    // An instant gets no update(1) here, so an override of its step is what runs.
    if (isInstant(action))
        action->step(0);
    else
        action->update(1);
}

// Progress of an element; outside [0, 1] only when an ease pushed the whole outside it.
float progress(double now, double start, double length, bool inRange) {
    // At now = 1.5, an element that starts at 1 and lasts 2 is at 0.25. One without length counts
    // as complete, which also avoids a division by zero.
    double local = length > 0 ? (now - start) / length : 1.0;
    return static_cast<float>(inRange ? std::clamp(local, 0.0, 1.0) : local);
}

// Whether the element just run ended the composite's step: it was stopped, or its node left the
// scene (RemoveSelf, or a callback that removed it).
bool interrupted(const Action* composite, const Node* target, bool wasRunning) {
    // The second test needs wasRunning, because a composite may be driven on a node that was
    // outside the scene from the start; that alone is no interruption.
    return composite->getTarget() == nullptr || (wasRunning && !target->isRunning());
}

// Lets callers pass optional elements as null. A list of nothing but nulls comes out empty, and
// init then refuses it.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> out;
    for (auto* a : actions)
        if (a) out.push_back(a);
    return out;
}

std::vector<FiniteTimeAction*> clones(const Vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> out;
    for (auto* a : actions) out.push_back(a->clone());
    return out;
}

}  // namespace

// --- Sequence ---

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) { return create(actions.data()); }
Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Sequence;
    return autoreleasedIf(a, a->init(actions));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    auto list = withoutNulls(actions);
    if (list.empty()) return false;
    _actions.clear();
    _ends.clear();
    double total = 0;
    for (auto* a : list) {
        _actions.pushBack(a);
        total += a->getDuration();
        // Running totals: durations 1, 0 and 2 give ends 1, 1 and 3. An element starts where the
        // one before it ends. They are kept in double so that long sequences don't gather float
        // error.
        _ends.push_back(total);
    }
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

Sequence* Sequence::clone() const { return create(clones(_actions)); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        auto* r = (*it)->reverse();
        // One element without a reverse, such as a MoveTo, leaves the whole sequence without one.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No element starts here. update starts each one when its turn comes, so a "To" action reads
    // the state its predecessors left behind.
    _current = 0;
    _currentStarted = false;
    _complete = false;
}

void Sequence::stop() {
    // Just the element in progress needs stopping; earlier ones were stopped as they ended and
    // later ones have not started.
    if (_currentStarted && _current < _actions.size()) _actions.at(_current)->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = _target;
    if (!target || _current >= _actions.size()) return;
    const bool inRange = t >= 0 && t <= 1;
    const bool wasRunning = target->isRunning();
    const double now = static_cast<double>(t) * _ends.back();  // the exact total: t = 1 reaches every end
    const size_t last = _actions.size() - 1;
    // One update may pass several elements. With durations 1, an instant, and 2, t = 0.5 gives now
    // = 1.5: the first is brought to its end, the instant runs, and the third starts and gets
    // 0.25. _current never moves back, so if an ease lowers t again, finished elements stay
    // finished.
    while (_current <= last) {
        FiniteTimeAction* a = _actions.at(_current);
        if (!_currentStarted) {
            a->startWithTarget(target);
            _currentStarted = true;
        }
        double start = _current ? _ends[_current - 1] : 0.0, end = _ends[_current];
        if (isInstant(a)) {
            // An instant waits for its start time and then falls through to finish(). The
            // tolerance keeps rounding from delaying it to the next step.
            if (now + kTolerance < start) break;
        } else if (_current == last || now + kTolerance < end) {
            // The last element ends with the sequence, so that an ease may overshoot it.
            a->update(progress(now, start, end - start, inRange));
            break;
        }
        finish(a);
        a->stop();
        _currentStarted = false;
        // Advanced before the interruption test, so an element that has run is not run again.
        ++_current;
        if (interrupted(this, target, wasRunning)) return;
    }
    // Reached by the breaks as well, but not after an interruption.
    _complete = t >= 1;
}

// --- Spawn ---

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) { return create(actions.data()); }
Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Spawn;
    return autoreleasedIf(a, a->init(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    auto list = withoutNulls(actions);
    if (list.empty()) return false;
    _actions.clear();
    float longest = 0;
    for (auto* a : list) {
        _actions.pushBack(a);
        // The spawn lasts as long as its longest element; update depends on no element being
        // longer than _duration.
        longest = std::max(longest, a->getDuration());
    }
    _finished.assign(_actions.size(), false);
    return ActionInterval::initWithDuration(longest);
}

Spawn* Spawn::clone() const { return create(clones(_actions)); }

Spawn* Spawn::reverse() const {
    // Shorter elements wait first, so that all reversed elements end together.
    std::vector<FiniteTimeAction*> reversed;
    for (auto* a : _actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        // For elements of 1 and 3 seconds, the reversed short one waits 2 seconds and then runs
        // for 1.
        if (r->getDuration() < _duration) r = Sequence::create(DelayTime::create(_duration - r->getDuration()), r);
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    _complete = false;
    // Unlike in a sequence, the elements start together, so they all read the target before any of
    // them has been updated.
    for (auto* a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    // Without a target there is nothing running to stop. Elements that finished early are stopped
    // here too, not when they end.
    if (_target)
        for (auto* a : _actions) a->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    Node* target = _target;
    if (!target) return;
    const bool inRange = t >= 0 && t <= 1;
    const bool wasRunning = target->isRunning();
    const double now = static_cast<double>(t) * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        // A shorter element gets its final update once; repeating it would go on overwriting what
        // others do to the node.
        if (_finished[i]) continue;
        FiniteTimeAction* a = _actions.at(i);
        double length = a->getDuration();
        // The longest elements end with the spawn, so that an ease may overshoot them.
        if (isInstant(a) ? now + kTolerance >= 0 : length < _duration && now + kTolerance >= length) {
            finish(a);
            _finished[i] = true;
        } else if (!isInstant(a)) {
            // Elements as long as the spawn come here up to the end and are never flagged as
            // finished. Instants don't: they run in the first update whose time is not negative.
            a->update(progress(now, 0, length, inRange));
        }
        if (interrupted(this, target, wasRunning)) return;
    }
    _complete = t >= 1;
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* a = new Repeat;
    return autoreleasedIf(a, a->init(action, times));
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    // Zero times is refused, so update can count on at least one loop.
    if (!action || times == 0) return false;
    _inner = action;
    _times = times;
    _loop = 0;
    return ActionInterval::initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const {
    auto* r = _inner->reverse();
    return r ? create(r, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _loop = 0;
    _complete = false;
    // The first loop starts with the repeat; update starts the later ones.
    _inner->startWithTarget(target);
}

void Repeat::stop() {
    // Once _loop reaches _times, update has already stopped the inner action and not started it
    // again.
    if (_loop < _times) _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = _target;
    if (!target || _loop >= _times) return;
    const bool inRange = t >= 0 && t <= 1;
    const bool wasRunning = target->isRunning();
    const double length = _inner->getDuration();
    // An interval without length is handled like an instant, which keeps the division by length
    // below from meeting zero.
    const bool instant = isInstant(_inner.get()) || length <= 0;
    // Computed in double: loops times length may not fit a float's precision, nor an unsigned.
    const double now = static_cast<double>(t) * length * _times;
    double due;  // loops that have ended by now; an interval's last loop ends with the repeat
    // With a length of 0.5, 4 times and t = 0.6, now is 1.2 and due is 2: two loops are finished
    // and the third gets 0.4. At t = 1, due is 3, and the fourth loop is brought to its end by the
    // update after the loop. Instants have no such partial loop, so all their loops are due at
    // once.
    if (instant)
        due = t >= 0 ? _times : 0;
    else if (t >= 1)
        due = _times - 1.0;
    else
        due = std::clamp(std::floor((now + kTolerance) / length), 0.0, _times - 1.0);
    // The budget bounds the work of one update when very many loops are due. Later updates carry
    // on from _loop.
    for (unsigned budget = kMaxLoopsPerStep; _loop < due && budget > 0; --budget) {
        finish(_inner.get());
        _inner->stop();
        ++_loop;
        if (_loop < _times) _inner->startWithTarget(target);
        if (interrupted(this, target, wasRunning)) return;
    }
    if (!instant && _loop < _times) _inner->update(progress(now, _loop * length, length, inRange));
    // The second test keeps the repeat incomplete while the budget has left loops undone.
    _complete = t >= 1 && _loop >= due;
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* a = new RepeatForever;
    return autoreleasedIf(a, a->init(action));
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    _inner = action;
    // The duration is that of one loop; step never ends the action by it.
    return ActionInterval::initWithDuration(action->getDuration());
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    auto* r = _inner->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = _target;
    if (!target) return;
    _started = true;
    const bool wasRunning = target->isRunning();
    // Overrides step rather than update, because an endless action has no overall progress to hand
    // down.
    _inner->step(dt);
    // One long step may cover several short loops, so the inner action is restarted until it is no
    // longer done or the budget is spent.
    for (unsigned budget = Repeat::kMaxLoopsPerStep; budget > 0 && _inner->isDone(); --budget) {
        if (interrupted(this, target, wasRunning)) return;
        // Read before the restart, while the inner action still holds the finished loop's time. If
        // a 1 second loop stands at 0.9 and dt is 0.25, the next loop begins with 0.15, so the
        // rhythm does not drift with the frame rate.
        float leftover = _inner->getOvershoot();
        _inner->stop();
        _inner->startWithTarget(target);
        if (_inner->getDuration() <= 0) break;  // its next loop is the next step
        _inner->step(leftover);
    }
}

}  // namespace engine
