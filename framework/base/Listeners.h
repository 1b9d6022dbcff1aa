#pragma once
// Wiring of an object's own touch and key handlers to engine listeners. The listener is added
// with scene-graph priority for `obj` (touches reach listeners in the reverse of drawing order)
// and lives until it is removed or `obj` is cleaned up. Handlers are called through T, so
// virtual handlers dispatch to the most derived class. Swallowing is left off: callers that want
// it set it on the returned listener.
//
// T needs, for touches: bool onTouchBegan(Touch*, Event*) and void onTouchMoved/onTouchEnded/
// onTouchCancelled(Touch*, Event*); for keys: void onKeyPressed/onKeyReleased(KeyCode, Event*).
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

namespace kavren {

// Overlays, viewers and dialogs close on back or escape (6) and backspace (7).
inline bool isBackKey(engine::KeyCode code) {
    return code == engine::KeyCode::KEY_BACK || code == engine::KeyCode::KEY_BACKSPACE;
}

template <class T>
engine::EventListenerTouchOneByOne* registerTouchEvents(T* obj) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [obj](engine::Touch* touch, engine::Event* event) { return obj->onTouchBegan(touch, event); };
    listener->onTouchMoved = [obj](engine::Touch* touch, engine::Event* event) { obj->onTouchMoved(touch, event); };
    listener->onTouchEnded = [obj](engine::Touch* touch, engine::Event* event) { obj->onTouchEnded(touch, event); };
    listener->onTouchCancelled = [obj](engine::Touch* touch, engine::Event* event) {
        obj->onTouchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, obj);
    return listener;
}

template <class T>
engine::EventListenerKeyboard* registerKeyboardEvents(T* obj) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [obj](engine::KeyCode code, engine::Event* event) { obj->onKeyPressed(code, event); };
    listener->onKeyReleased = [obj](engine::KeyCode code, engine::Event* event) { obj->onKeyReleased(code, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, obj);
    return listener;
}

}  // namespace kavren
