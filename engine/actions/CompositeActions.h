#pragma once
// The composites that order other actions: one after another (sequence), all at once (spawn), a
// number of times (repeat) and until stopped (repeat forever). Each `create` returns an
// autoreleased action, or nullptr for bad arguments (an empty list, no action, no repeat).
// Composites drive their elements by progress, so eases apply to them as a whole; an element
// starts when the time reaches it and time left over when one ends goes to the next.
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// One element after another; its duration is the sum. Null elements are left out; an instant
// element happens in the step where the time reaches it. Removing the target from the scene
// (RemoveSelf) ends the step: nothing after it runs in that step.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    // create(a, b, c, nullptr); the closing nullptr is optional.
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    Sequence* reverse() const override;  // nullptr when an element has no reverse
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override { return ActionInterval::isDone() && _complete; }
    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    Vector<FiniteTimeAction*> _actions;
    std::vector<double> _ends;  // end time of each element
    size_t _current = 0;
    bool _currentStarted = false;
    bool _complete = false;  // reached its end; a node that left the scene part way has not
};

// All elements at once; its duration is the longest one's.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    Spawn* reverse() const override;  // nullptr when an element has no reverse
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override { return ActionInterval::isDone() && _complete; }
    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    Vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
    bool _complete = false;
};

// The action `times` times in a row (any unsigned count; the game uses 2147483647 and more for
// "as long as the node lives"). Time left over at the end of a loop goes to the next one.
class Repeat : public ActionInterval {
public:
    // Loops one step may run at most, so that a tiny action repeated without end cannot hang it.
    static constexpr unsigned kMaxLoopsPerStep = 100000;

    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override { return ActionInterval::isDone() && _complete; }
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    unsigned getTimes() const { return _times; }

protected:
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _loop = 0;  // loops finished
    bool _complete = false;
};

// The action again and again until stopped; never done. Leftover time goes to the next loop;
// an action of no length runs once per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    RefPtr<ActionInterval> _inner;
};

}  // namespace engine
