#include "framework/widget/ShallowTouches.h"

#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "framework/base/Kavren.h"
#include "framework/base/Listeners.h"

namespace kavren {

bool ShallowTouches::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void ShallowTouches::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!_touchEndCallback) return;
    // The callback may remove the shield (and with it the last reference to it).
    engine::RefPtr<ShallowTouches> keepAlive(this);
    auto callback = _touchEndCallback;
    callback();
}

void ShallowTouches::onKeyPressed(engine::KeyCode code, engine::Event* event) { stopBackKey(code, event); }

void ShallowTouches::onKeyReleased(engine::KeyCode code, engine::Event* event) { stopBackKey(code, event); }

void ShallowTouches::stopBackKey(engine::KeyCode code, engine::Event* event) const {
    bool backKey = isBackKey(code);
    if (backKey && _swallowBackKey && event) event->stopPropagation();
}

void ShallowTouches::onEnter() {
    engine::Node::onEnter();
    // Only began and ended: moves and cancels of a claimed touch need nothing from the shield.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    touches->setSwallowTouches(true);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    registerKeyboardEvents(this);
}

void ShallowTouches::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    engine::Node::onExit();
}

engine::Node* ShallowTouches::buildElement(NodeMaker&, engine::Node*, const nlohmann::json&) {
    return kavren::create<ShallowTouches>();
}

}  // namespace kavren
