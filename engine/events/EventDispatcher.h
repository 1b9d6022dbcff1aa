#pragma once
// Delivers touches, keys and custom events to listeners, in one order for every kind of event:
// fixed-priority listeners below 0 (ascending), then scene-graph listeners from the top-most
// drawn node down (the reverse of drawing order over the running scene, or over both scenes a
// running transition draws; of one node's listeners the later-added first), then fixed
// priorities above 0 (ascending; equal priorities in the order they were added).
// Scene-graph listeners of nodes outside the running scene, or paused, receive nothing.
// Listeners added during a dispatch wait for the next one; removed ones are not called again and
// stay alive until the dispatch is over. A disabled dispatcher delivers nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    // --- listeners ---
    // The listener follows `node`: paused while the node is outside the running scene, removed
    // when the node is cleaned up. A listener can be added once; `clone()` it for another target.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0, the place of the scene graph.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom listener at fixed priority 1; null when the name is empty or there is no callback.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    // Also forgets the touches in progress.
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // --- dispatch (synchronous) ---
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    // One phase of touch `id` at a location in design units. A began starts the touch (a began of
    // a live id starts it over); moves and ends of an id that has not begun are ignored. While the
    // GL view's multi-touch is off, a began of a new id while another touch is down is ignored.
    void dispatchTouchEvent(EventTouch::EventCode code, int id, const Vec2& location);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

private:
    using ListenerKey = std::pair<EventListener::Type, std::string>;
    // A listener as it stood when a dispatch began.
    struct Call {
        RefPtr<EventListener> listener;
        uint64_t registration = 0;
    };

    static ListenerKey keyOf(const EventListener* listener);
    static bool isCallable(const Call& call);
    void addListener(EventListener* listener, Node* node, int priority);
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    std::vector<Call> listenersInOrder(const ListenerKey& key) const;
    void dispatchToListeners(const ListenerKey& key, Event* event);
    void dispatchTouches(EventTouch* event);
    void releaseTouchClaims(int touchId);

    std::map<ListenerKey, std::vector<RefPtr<EventListener>>> _listeners;
    std::unordered_map<const Node*, std::vector<EventListener*>> _nodeListeners;
    std::map<int, RefPtr<Touch>> _touches;
    uint64_t _registrations = 0;
    bool _enabled = true;
};

}  // namespace engine
