#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/Node.h"

namespace engine {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}

bool isInstant(const FiniteTimeAction* action) { return dynamic_cast<const ActionInstant*>(action) != nullptr; }

// Brings an element to its end. Instants go through their step, which game subclasses extend.
void finish(FiniteTimeAction* action) {
    if (isInstant(action))
        action->step(0);
    else
        action->update(1);
}

// Progress of an element; outside [0, 1] only when an ease pushed the whole outside it.
float progress(double now, double start, double length, bool inRange) {
    double local = length > 0 ? (now - start) / length : 1.0;
    return static_cast<float>(inRange ? std::clamp(local, 0.0, 1.0) : local);
}

// Whether the element just run ended the composite's step: it was stopped, or its node left the
// scene (RemoveSelf, or a callback that removed it).
bool interrupted(const Action* composite, const Node* target, bool wasRunning) {
    return composite->getTarget() == nullptr || (wasRunning && !target->isRunning());
}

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

// --- MoveBy, MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy;
    return autoreleasedIf(a, a->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    _delta = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _position.begin(target->getPosition());
}

void MoveBy::update(float t) {
    if (_target) _target->setPosition(_position.next(_target->getPosition(), _delta * t));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo;
    return autoreleasedIf(a, a->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    _end = position;
    return MoveBy::initWithDuration(duration, Vec2::ZERO);
}

MoveTo* MoveTo::clone() const { return create(_duration, _end); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    if (target) _delta = _end - target->getPosition();
}

// --- ScaleTo, ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo;
    return autoreleasedIf(a, a->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(lerp(_startX, _endX, t));
    _target->setScaleY(lerp(_startY, _endY, t));
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy;
    a->_byX = factorX;
    a->_byY = factorY;
    return autoreleasedIf(a, a->ActionInterval::initWithDuration(duration));
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _byX, _byY); }

ScaleBy* ScaleBy::reverse() const {
    if (_byX == 0 || _byY == 0) return nullptr;
    return create(_duration, 1 / _byX, 1 / _byY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _endX = _startX * _byX;
    _endY = _startY * _byY;
}

// --- RotateTo, RotateBy ---

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo;
    return autoreleasedIf(a, a->initWithDuration(duration, degrees));
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    _end = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(_duration, _end); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _start = std::fmod(target->getRotation(), 360.0f);
    _diff = _end - _start;
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy;
    return autoreleasedIf(a, a->initWithDuration(duration, degrees));
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    _delta = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(_duration, _delta); }
RotateBy* RotateBy::reverse() const { return create(_duration, -_delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

// --- FadeTo, FadeIn, FadeOut ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo;
    return autoreleasedIf(a, a->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    _end = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(_duration, _end); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpByte(_start, _end, t));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn;
    return autoreleasedIf(a, a->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const { return create(_duration); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut;
    return autoreleasedIf(a, a->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const { return create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// --- TintTo ---

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo;
    return autoreleasedIf(a, a->initWithDuration(duration, color));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    _end = color;
    return ActionInterval::initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(_duration, _end); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B(lerpByte(_start.r, _end.r, t), lerpByte(_start.g, _end.g, t), lerpByte(_start.b, _end.b, t)));
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime;
    return autoreleasedIf(a, a->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const { return create(_duration); }
DelayTime* DelayTime::reverse() const { return create(_duration); }

// --- BezierBy, BezierTo ---

namespace {
float cubicBezier(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy;
    return autoreleasedIf(a, a->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    _config = config;
    return ActionInterval::initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

BezierBy* BezierBy::reverse() const {
    // The same path walked from its end: relative to that end, back to the start.
    const Vec2& end = _config.endPosition;
    return create(_duration, {_config.controlPoint2 - end, _config.controlPoint1 - end, -end});
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _position.begin(target->getPosition());
}

void BezierBy::update(float t) {
    if (!_target) return;
    const BezierConfig& c = _config;
    Vec2 offset(cubicBezier(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                cubicBezier(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    _target->setPosition(_position.next(_target->getPosition(), offset));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo;
    return autoreleasedIf(a, a->initWithDuration(duration, config));
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    _toConfig = config;
    return BezierBy::initWithDuration(duration, config);
}

BezierTo* BezierTo::clone() const { return create(_duration, _toConfig); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    if (!target) return;
    Vec2 start = target->getPosition();
    _config = {_toConfig.controlPoint1 - start, _toConfig.controlPoint2 - start, _toConfig.endPosition - start};
}

// --- ResizeTo ---

ResizeTo* ResizeTo::create(float duration, const Size& size) {
    auto* a = new ResizeTo;
    return autoreleasedIf(a, a->initWithDuration(duration, size));
}

bool ResizeTo::initWithDuration(float duration, const Size& size) {
    _end = size;
    return ActionInterval::initWithDuration(duration);
}

ResizeTo* ResizeTo::clone() const { return create(_duration, _end); }

void ResizeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getContentSize();
}

void ResizeTo::update(float t) {
    if (_target) _target->setContentSize(Size(lerp(_start.width, _end.width, t), lerp(_start.height, _end.height, t)));
}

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
        _ends.push_back(total);
    }
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

Sequence* Sequence::clone() const { return create(clones(_actions)); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        auto* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    _complete = false;
}

void Sequence::stop() {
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
    while (_current <= last) {
        FiniteTimeAction* a = _actions.at(_current);
        if (!_currentStarted) {
            a->startWithTarget(target);
            _currentStarted = true;
        }
        double start = _current ? _ends[_current - 1] : 0.0, end = _ends[_current];
        if (isInstant(a)) {
            if (now + kTolerance < start) break;
        } else if (_current == last || now + kTolerance < end) {
            // The last element ends with the sequence, so that an ease may overshoot it.
            a->update(progress(now, start, end - start, inRange));
            break;
        }
        finish(a);
        a->stop();
        _currentStarted = false;
        ++_current;
        if (interrupted(this, target, wasRunning)) return;
    }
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
        if (r->getDuration() < _duration) r = Sequence::create(DelayTime::create(_duration - r->getDuration()), r);
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    _complete = false;
    for (auto* a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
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
        if (_finished[i]) continue;
        FiniteTimeAction* a = _actions.at(i);
        double length = a->getDuration();
        // The longest elements end with the spawn, so that an ease may overshoot them.
        if (isInstant(a) ? now + kTolerance >= 0 : length < _duration && now + kTolerance >= length) {
            finish(a);
            _finished[i] = true;
        } else if (!isInstant(a)) {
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
    _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_loop < _times) _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = _target;
    if (!target || _loop >= _times) return;
    const bool inRange = t >= 0 && t <= 1;
    const bool wasRunning = target->isRunning();
    const double length = _inner->getDuration();
    const bool instant = isInstant(_inner.get()) || length <= 0;
    // Computed in double: loops times length may not fit a float's precision, nor an unsigned.
    const double now = static_cast<double>(t) * length * _times;
    double due;  // loops that have ended by now; an interval's last loop ends with the repeat
    if (instant)
        due = t >= 0 ? _times : 0;
    else if (t >= 1)
        due = _times - 1.0;
    else
        due = std::clamp(std::floor((now + kTolerance) / length), 0.0, _times - 1.0);
    for (unsigned budget = kMaxLoopsPerStep; _loop < due && budget > 0; --budget) {
        finish(_inner.get());
        _inner->stop();
        ++_loop;
        if (_loop < _times) _inner->startWithTarget(target);
        if (interrupted(this, target, wasRunning)) return;
    }
    if (!instant && _loop < _times) _inner->update(progress(now, _loop * length, length, inRange));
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
    _inner->step(dt);
    for (unsigned budget = Repeat::kMaxLoopsPerStep; budget > 0 && _inner->isDone(); --budget) {
        if (interrupted(this, target, wasRunning)) return;
        float leftover = _inner->getOvershoot();
        _inner->stop();
        _inner->startWithTarget(target);
        if (_inner->getDuration() <= 0) break;  // its next loop is the next step
        _inner->step(leftover);
    }
}

}  // namespace engine
