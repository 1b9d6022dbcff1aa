#pragma once
// A cubic Bezier move to absolute points of the parent's space that also turns the target along
// the path: rotation = -atan(tangent y / tangent x) in degrees, so a path heading left turns the
// same way as one heading right. The start is the target's position when the action starts.
// Where the tangent vanishes (a control point on the start or end) the rotation stays as it was.
#include "engine/actions/ActionInterval.h"

namespace kavren {

class BezierToWithRotation : public engine::ActionInterval {
public:
    // Autoreleased; null when the engine refuses the duration.
    static BezierToWithRotation* create(float duration, const engine::BezierConfig& config);

    ~BezierToWithRotation() override = default;
    BezierToWithRotation* clone() const override { return create(_duration, _config); }
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    bool initWithDuration(float duration, const engine::BezierConfig& config);

    const engine::BezierConfig& getConfig() const { return _config; }

private:
    engine::BezierConfig _config;
    engine::Vec2 _start;
};

}  // namespace kavren
