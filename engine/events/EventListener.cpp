/*
 * Creates and copies the three kinds of listener and hands keyboard and custom events to their
 * callbacks. The `create` functions return autoreleased objects, so a caller that does not
 * register or retain one must not keep the pointer. Touch listeners also store the ids they have
 * claimed, which the dispatcher sets and clears.
 */
#include "engine/events/EventListener.h"

#include <algorithm>

namespace engine {

namespace {
// Takes over a listener fresh from `new`: on failure it is deleted at once and the caller gets
// null.
template <class T>
T* autoreleased(T* listener, bool ok) {
    if (ok) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}
}  // namespace

// --- touch ---

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    return autoreleased(l, l->init());
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    // Copies the callbacks and the swallow flag only; the clone starts enabled, unregistered and
    // without claims, so it can be added at once.
    auto* l = create();
    l->onTouchBegan = onTouchBegan;
    l->onTouchMoved = onTouchMoved;
    l->onTouchEnded = onTouchEnded;
    l->onTouchCancelled = onTouchCancelled;
    l->_swallowTouches = _swallowTouches;
    return l;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touchId) != _claimedTouches.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    // Keeps each id at most once.
    if (!hasClaimed(touchId)) _claimedTouches.push_back(touchId);
}

void EventListenerTouchOneByOne::unclaim(int touchId) { std::erase(_claimedTouches, touchId); }

// --- keyboard ---

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    return autoreleased(l, l->init());
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* l = create();
    l->onKeyPressed = onKeyPressed;
    l->onKeyReleased = onKeyReleased;
    return l;
}

void EventListenerKeyboard::handleEvent(Event* event) {
    // The cast holds because the dispatcher looks up keyboard listeners only for events of type
    // KEYBOARD.
    auto* key = static_cast<EventKeyboard*>(event);
    // A copy: the callback may replace itself on this listener.
    auto callback = key->isPressed() ? onKeyPressed : onKeyReleased;
    if (callback) callback(key->getKeyCode(), event);
}

// --- custom ---

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* l = new EventListenerCustom();
    return autoreleased(l, l->init(eventName, std::move(callback)));
}

bool EventListenerCustom::init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
    // Only the name is checked here; a missing callback passes and is caught by `checkAvailable`
    // when the listener is added.
    if (eventName.empty()) return false;
    _eventName = eventName;
    onCustomEvent = std::move(callback);
    return true;
}

EventListenerCustom* EventListenerCustom::clone() const { return create(_eventName, onCustomEvent); }

void EventListenerCustom::handleEvent(Event* event) {
    auto callback = onCustomEvent;
    if (callback) callback(static_cast<EventCustom*>(event));
}

}  // namespace engine
