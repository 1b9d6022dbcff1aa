#pragma once
// Actions change a node over time. `startWithTarget` binds the node, `step(dt)` moves time on,
// `update(t)` applies progress t in [0, 1]. Intervals refuse a negative or NaN duration.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }
    virtual void startWithTarget(Node* target) { _originalTarget = _target = target; }
    virtual void stop() { _target = nullptr; }
    virtual bool isDone() const { return true; }
    virtual void step(float dt) {}
    virtual void update(float t) {}

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    unsigned getFlags() const { return _flags; }
    void setFlags(unsigned flags) { _flags = flags; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
    unsigned _flags = 0;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float _duration = 0;
};

// Happens at once: its first step applies it and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override { FiniteTimeAction::startWithTarget(target); _done = false; }
    void step(float dt) override { _done = true; update(1); }

protected:
    bool _done = false;
};

class ActionInterval : public FiniteTimeAction {
public:
    // Reaching the end within this much counts as reaching it, as for timers, so that 30 steps
    // of 1/60 s finish a 0.5 s action.
    static constexpr double kTolerance = 1e-6;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(_elapsed); }
    // Time past the end of the last step; a repeat hands it to its next loop.
    float getOvershoot() const { return _elapsed > _duration ? static_cast<float>(_elapsed - _duration) : 0.0f; }

protected:
    double _elapsed = 0;  // double: a long repeat adds many small steps
    bool _started = false;
};

}  // namespace engine
