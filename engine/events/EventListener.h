#pragma once
// Listeners the event dispatcher calls: one-by-one touches, keys and named custom events.
// A listener is added to the dispatcher once (`clone()` makes a fresh copy for another target)
// and stays until it is removed or its node is cleaned up. The dispatcher sets `registered`
// and `paused` (a node outside the running scene has its listeners paused); `enabled` is the
// owner's switch. Disabled or paused listeners receive nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }
    // The node of a scene-graph listener while it is registered, else null.
    Node* getAssociatedNode() const { return _node; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }

    // Whether the callbacks the dispatcher needs are set.
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}
    // Keyboard and custom listeners receive their events here; touches take their own path.
    virtual void handleEvent(Event*) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    // Registration number: orders equal priorities and tells a re-added listener from the old one.
    uint64_t _registration = 0;
};

// Touches one at a time. A listener whose `onTouchBegan` returns true claims that touch id and
// alone (with the other claimers) receives its moves, end or cancel; a swallowing claimer keeps
// the began from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    bool hasClaimed(int touchId) const;

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    friend class EventDispatcher;
    void claim(int touchId);
    void unclaim(int touchId);

    bool _swallowTouches = false;
    std::vector<int> _claimedTouches;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() const override;

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
    void handleEvent(Event* event) override;
};

// Receives the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return _eventName; }
    std::function<void(EventCustom*)> onCustomEvent;

    bool checkAvailable() const override { return !_eventName.empty() && onCustomEvent; }
    EventListenerCustom* clone() const override;

protected:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    void handleEvent(Event* event) override;

private:
    std::string _eventName;
};

}  // namespace engine
