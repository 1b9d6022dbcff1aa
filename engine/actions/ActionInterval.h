#pragma once
// Actions that take time: moves, scales, turns, fades, tints, Bezier paths, content resizes and
// the delay; the composites that order them are in CompositeActions.h. Each `create` returns an
// autoreleased action, or nullptr for bad arguments (a negative or NaN duration).
// "To" actions read their start from the target when they start; "By" actions are relative.
// Moves add up: moves running side by side each add their own change to the position.
#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

// Keeps a position that other moves may change meanwhile: their change since the last step is
// kept, and this move's own offset goes on top.
struct StackedPosition {
    Vec2 start, previous;
    void begin(const Vec2& position) { start = previous = position; }
    Vec2 next(const Vec2& current, const Vec2& offset) {
        start += current - previous;
        previous = start + offset;
        return previous;
    }
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const Vec2& getDelta() const { return _delta; }

protected:
    Vec2 _delta;
    StackedPosition _position;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    Vec2 _end;
};

// Scale from the target's scale when it starts to the end scale.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

// Multiplies the target's scale when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;  // nullptr for a factor of 0
    void startWithTarget(Node* target) override;

protected:
    float _byX = 1, _byY = 1;
};

// Degrees, clockwise, like Node::setRotation; it turns the shorter way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _end = 0;
    float _start = 0, _diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _delta = 0;
    float _start = 0;
};

// Opacity from the target's opacity when it starts to the end opacity.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _end = 255;
    uint8_t _start = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Colour from the target's colour when it starts to the end colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B(r, g, b)); }
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B _end;
    Color3B _start;
};

// Waits; a pause inside sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// A cubic Bezier path: start, two control points, end.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Points relative to the start; adds up with other moves like MoveBy.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig _config;
    StackedPosition _position;
};

// Points in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    BezierConfig _toConfig;
};

// Content size from the target's size when it starts to the end size.
class ResizeTo : public ActionInterval {
public:
    static ResizeTo* create(float duration, const Size& size);
    bool initWithDuration(float duration, const Size& size);
    ResizeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Size _end;
    Size _start;
};

}  // namespace engine
