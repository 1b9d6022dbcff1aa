#pragma once
// Actions that happen at once: the step where time reaches them applies them and they are done.
// Each `create` returns an autoreleased action, or nullptr for bad arguments. Reversed, an
// instant is itself (Show and Hide swap).
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return create(); }
    void update(float t) override;
};

// Removes its target from the parent; with cleanup (the default) the target's actions, timers
// and listeners stop too, so nothing after it in a sequence runs.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override { return create(_cleanup); }
    RemoveSelf* reverse() const override { return create(_cleanup); }
    void update(float t) override;
    bool isCleanup() const { return _cleanup; }

protected:
    bool _cleanup = true;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override { return create(_position); }
    Place* reverse() const override { return create(_position); }
    void update(float t) override;
    const Vec2& getPosition() const { return _position; }

protected:
    Vec2 _position;
};

// Calls a function; an empty function gives nullptr. The function may stop this action or
// remove its node.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override { return create(_function); }
    CallFunc* reverse() const override { return create(_function); }
    void update(float t) override;

protected:
    std::function<void()> _function;
};

}  // namespace engine
