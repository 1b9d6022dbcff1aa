#pragma once
// Shows part of a sprite by a percentage: RADIAL sweeps clockwise around the midpoint (or
// anticlockwise when reversed); BAR grows from the midpoint along the axes the bar change rate
// selects ((1, 0): horizontal, (0, 1): vertical). The sprite is held, not a child, and gives the
// timer its size; the timer's own colour and opacity are not passed to it. The percentage is
// held to [0, 100]. Anchor in the middle.
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // A null sprite gives a timer that shows nothing until it gets one.
    static ProgressTimer* create(Sprite* sprite);

    ProgressTimer() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }
    virtual bool initWithSprite(Sprite* sprite);

    std::string getDescription() const override { return "ProgressTimer"; }
    Sprite* getSprite() const { return _sprite.get(); }
    void setSprite(Sprite* sprite);
    Type getType() const { return _type; }
    void setType(Type type) { _type = type; }
    float getPercentage() const { return _percentage; }
    void setPercentage(float percentage);
    // Each coordinate held to [0, 1].
    const Vec2& getMidpoint() const { return _midpoint; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    bool isReverseDirection() const { return _reverseDirection; }
    void setReverseDirection(bool reverse) { _reverseDirection = reverse; }

    void draw() override;

private:
    RefPtr<Sprite> _sprite;
    Type _type = Type::RADIAL;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverseDirection = false;
};

}  // namespace engine
