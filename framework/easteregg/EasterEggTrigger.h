#pragma once
// The hidden tap run on a node that opens the easter egg. `startTrigger` arms it once per life of
// the node: `threshold` taps in a row inside the node's hit box (its content size widened to at
// least 100 x 80 about its centre) open `EasterEggDialog` on the current scene and report
// "Easter_egg_shown" (also when no scene runs). There is no time limit between taps; a touch
// outside the box that reaches the listener starts the count again, and the count restarts
// after each dialog. Touches are never swallowed. When the node leaves the scene the detector
// goes; the next `startTrigger` arms anew. Main thread.
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace kavren {

namespace detail {
// A non-swallowing listener of `node`'s scene-graph priority that hands begins and ends to `owner`.
template <class T>
engine::RefPtr<engine::EventListenerTouchOneByOne> listenToTaps(T* owner, engine::Node* node) {
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener(engine::EventListenerTouchOneByOne::create());
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [owner](engine::Touch* touch, engine::Event* event) { return owner->onTouchBegan(touch, event); };
    listener->onTouchEnded = [owner](engine::Touch* touch, engine::Event* event) { owner->onTouchEnded(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), node);
    return listener;
}

// `slot` := a new T for `node`; when the node leaves the scene that T is deleted and `slot`
// nulled (unless another T has taken the slot since). The caller starts it.
template <class T>
T* armOnNode(T*& slot, engine::Node* node) {
    slot = new T();
    node->setOnExitCallback([&slot, mine = slot] {
        if (slot != mine) return;
        delete slot;
        slot = nullptr;
    });
    return slot;
}
}  // namespace detail

class EasterEggTrigger {
public:
    // Nothing while a detector exists.
    static void startTrigger(engine::Node* node, int threshold);
};

// Whether `location` (world) lies in the node's content size widened to at least
// `minWidth` x `minHeight`, centred on the node's centre in world coordinates.
bool hitsWidenedBox(const engine::Node* node, const engine::Vec2& location, float minWidth = 100,
                    float minHeight = 80);

class EasterEggDetector {
public:
    static constexpr float kMinWidth = 100;
    static constexpr float kMinHeight = 80;
    // Taps needed, set by the trigger.
    static inline int threshold = 10;

    // The one detector, or null.
    static EasterEggDetector* current();

    EasterEggDetector() = default;
    ~EasterEggDetector();
    EasterEggDetector(const EasterEggDetector&) = delete;
    EasterEggDetector& operator=(const EasterEggDetector&) = delete;

    // Watches `node` (not owned) with a non-swallowing listener of its scene-graph priority.
    void startDetector(engine::Node* node);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    bool detectTarget(const engine::Touch* touch) const;

    int getCount() const { return _count; }
    engine::Node* getTarget() const { return _target; }

private:
    friend class EasterEggTrigger;
    static EasterEggDetector*& pointer();

    int _count = 0;
    engine::Node* _target = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};

}  // namespace kavren
