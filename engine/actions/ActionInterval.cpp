/*
 * Animates node properties from values recorded at the start to values reached at progress 1. Each
 * action checks its duration on creation, records the node's state in startWithTarget and computes
 * the whole value anew in update, so frame steps do not add up rounding errors. The "To" actions
 * store an absolute goal, while the "By" actions store a change that is applied to wherever the
 * node stands at the start. An action must therefore be started on its node before it is updated.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Progress outside 0 to 1 is not clamped, so an ease that overshoots carries the value past its
// end.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds to the nearest step and clamps, since an overshooting ease would otherwise wrap around in
// a byte. From 255 to 0 at half progress, 127.5 becomes 128; a result of 270 stays at 255.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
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
    // Must run before the first update, which measures its offset through this record.
    if (target) _position.begin(target->getPosition());
}

void MoveBy::update(float t) {
    // The offset is the full distance covered since the start, not the part added in this frame: a
    // delta of 200 at progress 0.25 passes 50.
    if (_target) _target->setPosition(_position.next(_target->getPosition(), _delta * t));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo;
    return autoreleasedIf(a, a->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    _end = position;
    // The zero delta only fills the place until startWithTarget knows where the node is.
    return MoveBy::initWithDuration(duration, Vec2::ZERO);
}

// Copies the absolute goal, not the delta worked out for the current run, so the clone can start
// from another position.
MoveTo* MoveTo::clone() const { return create(_duration, _end); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Turns the goal into a distance that MoveBy::update can use: from (30, 10) to (100, 50) the
    // delta is (70, 40). It is worked out at each start, so a repeated run still heads for the
    // same point.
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
    // The axes are recorded separately, so a node with unequal scales moves each one to its own
    // goal.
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
    // The base version is named in full because ScaleTo's version with three arguments hides it.
    // The end scales cannot be set yet, as they depend on the node.
    return autoreleasedIf(a, a->ActionInterval::initWithDuration(duration));
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _byX, _byY); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse, so the caller must be ready for null. Factors 2 and 4 reverse
    // to 0.5 and 0.25.
    if (_byX == 0 || _byY == 0) return nullptr;
    return create(_duration, 1 / _byX, 1 / _byY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Relies on the start scales that ScaleTo has just recorded, so the base call has to come
    // first. A node at 0.5 with factor 3 ends at 1.5.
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
    // Drops whole turns from the current angle, so a node at 725 degrees starts at 5 and does not
    // unwind two turns first.
    _start = std::fmod(target->getRotation(), 360.0f);
    _diff = _end - _start;
    // Takes the shorter way round for angles within one turn: from 350 to 10 the difference is
    // -340, which becomes 20, and the node ends at 370, the same direction as 10. One correction
    // of 360 is applied at most.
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
    // The angle is kept as it is, without wrapping, and the delta is not shortened either, so a
    // delta of 720 really makes two full turns.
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
    // Fading starts from the opacity the node has now. FadeIn does not set it to 0 first, so from
    // 200 it only covers the last 55 steps.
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
// The reverse goes to the fixed opposite end, not back to the opacity the node had before.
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
    // Each channel is blended and rounded by itself. From (255, 0, 100) to (0, 0, 200), half
    // progress gives (128, 0, 150).
    _target->setColor(Color3B(lerpByte(_start.r, _end.r, t), lerpByte(_start.g, _end.g, t), lerpByte(_start.b, _end.b, t)));
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime;
    return autoreleasedIf(a, a->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const { return create(_duration); }
// A wait is the same in both directions, so the reverse is simply a fresh copy.
DelayTime* DelayTime::reverse() const { return create(_duration); }

// --- BezierBy, BezierTo ---

namespace {
// The four weights add up to 1 for any t. At 0 only a counts and at 1 only d; at 0.5 they are
// 0.125, 0.375, 0.375 and 0.125.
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
    // The control points swap places as well. Controls (0, 100) and (100, 100) with end (100, 0)
    // become (0, 100) and (-100, 100) with end (-100, 0).
    return create(_duration, {_config.controlPoint2 - end, _config.controlPoint1 - end, -end});
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _position.begin(target->getPosition());
}

void BezierBy::update(float t) {
    if (!_target) return;
    const BezierConfig& c = _config;
    // The first point is 0 because the curve is relative to the start position, which the record
    // taken in startWithTarget accounts for.
    Vec2 offset(cubicBezier(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                cubicBezier(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    _target->setPosition(_position.next(_target->getPosition(), offset));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo;
    return autoreleasedIf(a, a->initWithDuration(duration, config));
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    // The absolute points are kept apart because each start overwrites _config with relative ones.
    // Without this copy, a second run or a clone would take offsets for positions.
    _toConfig = config;
    return BezierBy::initWithDuration(duration, config);
}

BezierTo* BezierTo::clone() const { return create(_duration, _toConfig); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    if (!target) return;
    Vec2 start = target->getPosition();
    // With a start of (50, 20), an end of (150, 20) becomes the offset (100, 0), the form that
    // BezierBy::update expects.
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
    // Taken at the start of each run, so changes to the size made between creation and start are
    // respected.
    if (target) _start = target->getContentSize();
}

void ResizeTo::update(float t) {
    // Changes the content size, not the scale, and moves width and height together. From 100 x 40
    // to 200 x 80, a quarter of the way gives 125 x 50.
    if (_target) _target->setContentSize(Size(lerp(_start.width, _end.width, t), lerp(_start.height, _end.height, t)));
}

}  // namespace engine
