/*
 * Keeps the registered listeners and turns each event into a run of callbacks. Listeners sit in
 * `_listeners`, which owns references, under their type and name; `_nodeListeners` indexes the
 * scene-graph ones by node with plain pointers, so adding and removing must keep both in step.
 * Each dispatch takes a sorted snapshot from `listenersInOrder` and checks every entry again just
 * before calling it, which lets callbacks add, remove or pause listeners freely. Raw touches enter
 * through `dispatchTouchEvent`, which keeps one Touch per id from began to end; `dispatchTouches`
 * then records which listeners claimed the id and sends later phases only to them.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transition.h"

namespace engine {

namespace {

template <class Fn>
void forTarget(Node* target, bool recursive, const Fn& fn) {
    // The target comes first and its children are read only afterwards, so a change `fn` makes to
    // them is seen by the walk.
    fn(target);
    if (!recursive) return;
    Vector<Node*> children = target->getChildren();  // callbacks of released listeners may edit the tree
    for (auto* child : children) forTarget(child, true, fn);
}

// Children with z < 0, the node, then the other children: the order of Node::visit.
template <class Fn>
void walkInDrawOrder(Node* node, const Fn& fn) {
    // A reference, not a copy: `fn` must not edit the tree during this walk. The split at z < 0
    // relies on the children already being sorted by z.
    const auto& children = node->getChildren().data();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walkInDrawOrder(children[i], fn);
    fn(node);
    for (; i < children.size(); ++i) walkInDrawOrder(children[i], fn);
}

// A transition draws its two scenes, then itself.
template <class Fn>
void walkRunningScene(Scene* scene, const Fn& fn) {
    // With the incoming scene on top the order is outgoing, incoming, transition; otherwise the
    // first two swap. Later nodes are offered touches earlier, so this order decides which scene
    // answers first.
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        bool inOnTop = transition->isInSceneOnTop();
        Scene* bottom = inOnTop ? transition->getOutScene() : transition->getInScene();
        Scene* top = inOnTop ? transition->getInScene() : transition->getOutScene();
        if (bottom) walkInDrawOrder(bottom, fn);
        if (top) walkInDrawOrder(top, fn);
    }
    walkInDrawOrder(scene, fn);
}

// The cast is unchecked, so callers pass only listeners whose type, or list key, is
// TOUCH_ONE_BY_ONE.
EventListenerTouchOneByOne* asTouchListener(EventListener* listener) {
    return static_cast<EventListenerTouchOneByOne*>(listener);
}

bool endsTouch(EventTouch::EventCode code) {
    return code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
}

}  // namespace

// --- listeners ---

EventDispatcher::ListenerKey EventDispatcher::keyOf(const EventListener* listener) {
    // Custom listeners get one list per event name, while touch and keyboard listeners share one
    // list per type. Removal computes the key again, so it must come out the same as when the
    // listener was added.
    if (listener->getType() == EventListener::Type::CUSTOM)
        return {listener->getType(), static_cast<const EventListenerCustom*>(listener)->getEventName()};
    return {listener->getType(), {}};
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log(LogLevel::Error, "event dispatcher: a scene-graph listener needs a node");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (priority == 0) {
        log(LogLevel::Error, "event dispatcher: fixed priority 0 is the scene graph's");
        return;
    }
    addListener(listener, nullptr, priority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    auto* listener = EventListenerCustom::create(eventName, std::move(callback));
    if (!listener) {
        log(LogLevel::Error, "event dispatcher: a custom listener needs an event name");
        return nullptr;
    }
    addEventListenerWithFixedPriority(listener, 1);
    // `addListener` reports a refusal only through the log, so the registered flag tells whether
    // it took the listener; one without a callback ends here as null.
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int priority) {
    if (!listener) {
        log(LogLevel::Error, "event dispatcher: no listener to add");
        return;
    }
    if (listener->_registered) {
        log(LogLevel::Error, "event dispatcher: listener added twice (clone it for another target)");
        return;
    }
    if (!listener->checkAvailable()) {
        log(LogLevel::Error, "event dispatcher: listener without the callbacks it needs");
        return;
    }
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = priority;
    // The number grows with every registration and is never reused. A listener added as 5, then
    // removed and added again as 9 during a dispatch, no longer matches that dispatch's snapshot
    // and waits for the next one.
    listener->_registration = ++_registrations;
    // Entering the running scene resumes it.
    listener->_paused = node && !node->isRunning();
    _listeners[keyOf(listener)].emplace_back(listener);
    if (node) _nodeListeners[node].push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    RefPtr<EventListener> keep(listener);  // the list may hold the last reference
    listener->_registered = false;
    if (Node* node = listener->_node) {
        auto it = _nodeListeners.find(node);
        if (it != _nodeListeners.end()) {
            std::erase(it->second, listener);
            // Empty entries are dropped because `listenersInOrder` takes a node's presence in this
            // map to mean that it has listeners.
            if (it->second.empty()) _nodeListeners.erase(it);
        }
        listener->_node = nullptr;
    }
    // Claims end with the registration; otherwise a listener added again could receive moves of a
    // touch it never saw begin.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) asTouchListener(listener)->_claimedTouches.clear();
    auto it = _listeners.find(keyOf(listener));
    if (it != _listeners.end()) {
        std::erase_if(it->second, [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
        if (it->second.empty()) _listeners.erase(it);
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    forTarget(target, recursive, [this](Node* node) {
        auto it = _nodeListeners.find(node);
        if (it == _nodeListeners.end()) return;
        // `removeEventListener` shrinks this vector and may erase its map entry, so the loop runs
        // over a copy that also holds references.
        std::vector<RefPtr<EventListener>> listeners(it->second.begin(), it->second.end());
        for (auto& listener : listeners) removeEventListener(listener);
    });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = _listeners.find({EventListener::Type::CUSTOM, eventName});
    if (it == _listeners.end()) return;
    auto listeners = it->second;
    for (auto& listener : listeners) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    // The members are emptied before any listener is let go. The references in `all` last until
    // the function returns, so whatever the listeners' destruction triggers finds the dispatcher
    // already cleared.
    auto all = std::move(_listeners);
    _listeners.clear();
    _nodeListeners.clear();
    _touches.clear();
    for (auto& [key, listeners] : all) {
        for (auto& listener : listeners) {
            listener->_registered = false;
            listener->_node = nullptr;
            if (key.first == EventListener::Type::TOUCH_ONE_BY_ONE) asTouchListener(listener)->_claimedTouches.clear();
        }
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (!target) return;
    forTarget(target, recursive, [this, paused](Node* node) {
        auto it = _nodeListeners.find(node);
        if (it == _nodeListeners.end()) return;
        // Just the flag changes: touch claims survive a pause, so a listener resumed before the
        // touch ends gets its remaining moves.
        for (auto* listener : it->second) listener->_paused = paused;
    });
}

// --- dispatch ---

bool EventDispatcher::isCallable(const Call& call) {
    // Tested right before each callback, since an earlier callback of the same dispatch may have
    // changed any of these.
    const EventListener* l = call.listener.get();
    return l->_registered && l->_registration == call.registration && l->_enabled && !l->_paused;
}

std::vector<EventDispatcher::Call> EventDispatcher::listenersInOrder(const ListenerKey& key) const {
    auto it = _listeners.find(key);
    if (it == _listeners.end()) return {};
    std::vector<EventListener*> below, graph, above;
    for (const auto& listener : it->second) {
        if (listener->_node)
            graph.push_back(listener.get());
        else
            (listener->_fixedPriority < 0 ? below : above).push_back(listener.get());
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) { return a->_fixedPriority < b->_fixedPriority; };
    // The list is in order of adding and the sort is stable, so priorities 3, 1, 1 become 1, 1, 3
    // with the two equal ones still in the order they were added.
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    if (!graph.empty()) {
        std::unordered_map<const Node*, size_t> drawIndex;
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            walkRunningScene(scene, [&](Node* node) {
                // Nodes with listeners are numbered from 0 in drawing order, so a higher index is
                // drawn later. If the walk meets a node twice, the first index stays.
                if (_nodeListeners.count(node)) drawIndex.emplace(node, drawIndex.size());
            });
        }
        // Drops listeners whose node the walk did not reach, which is all of them when no scene
        // runs. This must precede the sort, where `at` would throw for a missing node.
        std::erase_if(graph, [&](const EventListener* l) { return !drawIndex.count(l->_node); });
        std::sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            size_t da = drawIndex.at(a->_node), db = drawIndex.at(b->_node);
            // Registration numbers are unique, so no two listeners compare equal. With node A at
            // index 0 and B at 1, B's listeners 4 and 7 run as 7, 4, and A's follow.
            return da != db ? da > db : a->_registration > b->_registration;
        });
    }

    std::vector<Call> calls;
    calls.reserve(below.size() + graph.size() + above.size());
    for (const auto* group : {&below, &graph, &above})
        for (auto* listener : *group) calls.push_back({listener, listener->_registration});
    return calls;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !_enabled) return;
    switch (event->getType()) {
        case Event::Type::TOUCH:
            dispatchTouches(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            dispatchToListeners({EventListener::Type::KEYBOARD, {}}, event);
            break;
        case Event::Type::CUSTOM:
            dispatchToListeners({EventListener::Type::CUSTOM, static_cast<EventCustom*>(event)->getEventName()}, event);
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchToListeners(const ListenerKey& key, Event* event) {
    for (auto& call : listenersInOrder(key)) {
        if (!isCallable(call)) continue;
        RefPtr<Node> target(call.listener->_node);  // a node removed in its own callback lives until it returns
        call.listener->handleEvent(event);
        if (event->isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch::EventCode code, int id, const Vec2& location) {
    RefPtr<Touch> touch;
    if (code == EventTouch::EventCode::BEGAN) {
        // Only a began is refused here while disabled. Later phases still update `_touches`, so a
        // finger lifted meanwhile is not left there as down.
        if (!_enabled) return;
        if (!_touches.empty() && !_touches.contains(id)) {
            // With touch 0 down and multi-touch off, a began of touch 1 stops here; since 1 is
            // never stored, its moves and end are dropped below as well.
            const GLView* view = Director::getInstance()->getOpenGLView();
            if (view && !view->isMultipleTouchEnabled()) return;
        }
        auto* fresh = new Touch();
        fresh->setTouchInfo(id, location);
        touch = fresh;
        // Gives up the reference from `new`; `touch` and the map entry hold their own.
        fresh->release();
        _touches[id] = touch;
    } else {
        auto it = _touches.find(id);
        if (it == _touches.end()) return;
        touch = it->second;
        touch->moveTo(location);
        // The id is free before the callbacks run, while the local `touch` keeps the object alive
        // for them.
        if (endsTouch(code)) _touches.erase(it);
    }
    EventTouch event(code, {touch.get()});
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouches(EventTouch* event) {
    const auto code = event->getEventCode();
    const ListenerKey key{EventListener::Type::TOUCH_ONE_BY_ONE, {}};
    // A copy, because a callback may call `setTouches` on the event.
    std::vector<Touch*> touches = event->getTouches();
    for (Touch* touch : touches) {
        if (!touch) continue;
        RefPtr<Touch> keep(touch);
        // Stopping propagation counts for one touch; the next touch of the same event starts
        // afresh.
        event->resetPropagation();
        const int id = touch->getId();
        if (code == EventTouch::EventCode::BEGAN) {
            // A new touch with this id: whoever claimed the old one has lost it.
            releaseTouchClaims(id);
            for (auto& call : listenersInOrder(key)) {
                if (!isCallable(call)) continue;
                auto* listener = asTouchListener(call.listener.get());
                auto began = listener->onTouchBegan;
                RefPtr<Node> target(listener->_node);
                bool claimed = began && began(touch, event);
                // A listener that removed itself in its callback gets no claim, as removal has
                // just cleared its claims.
                if (claimed && listener->_registered) listener->claim(id);
                // Swallowing needs a claim, but `stopPropagation()` ends the round even when the
                // callback returned false.
                if ((claimed && listener->_swallowTouches) || event->isStopped()) break;
            }
            continue;
        }
        for (auto& call : listenersInOrder(key)) {
            auto* listener = asTouchListener(call.listener.get());
            if (!listener->hasClaimed(id) || !isCallable(call)) continue;
            auto callback = code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                            : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                   : listener->onTouchCancelled;
            RefPtr<Node> target(listener->_node);
            if (callback) callback(touch, event);
            if (event->isStopped()) break;
        }
        // Runs even if a claimer stopped the event or was paused, so no claim outlives its touch.
        if (endsTouch(code)) releaseTouchClaims(id);
    }
}

void EventDispatcher::releaseTouchClaims(int touchId) {
    auto it = _listeners.find({EventListener::Type::TOUCH_ONE_BY_ONE, {}});
    if (it == _listeners.end()) return;
    for (auto& listener : it->second) asTouchListener(listener)->unclaim(touchId);
}

}  // namespace engine
