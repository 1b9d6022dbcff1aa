#pragma once
// A node for the overlay tests that counts the touches and keys reaching it, to tell whether an
// overlay drawn above it let them through. It claims the touches it is offered unless told not to.
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"

namespace engine::test {

class OverlayProbe : public Node {
public:
    // A new probe added to `parent`, listening at once.
    static OverlayProbe* create(Node* parent) {
        auto* probe = new OverlayProbe();
        probe->autorelease();
        parent->addChild(probe);
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [probe](Touch*, Event*) {
            ++probe->touchesBegan;
            return probe->claimTouches;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(touches, probe);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [probe](KeyCode, Event*) { ++probe->keysPressed; };
        keys->onKeyReleased = [probe](KeyCode, Event*) { ++probe->keysReleased; };
        dispatcher->addEventListenerWithSceneGraphPriority(keys, probe);
        return probe;
    }

    int touchesBegan = 0;
    int keysPressed = 0;
    int keysReleased = 0;
    bool claimTouches = true;
};

}  // namespace engine::test
