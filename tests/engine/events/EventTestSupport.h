/*
 * Turns input into text: a listen helper builds a listener and registers it with the director's
 * dispatcher, its callbacks append lines to received, and takeReceived hands these over and leaves
 * the log empty. A test may replace one callback after registration; the others go on logging. The
 * callbacks point back to the fixture, so a listener must not be called after the fixture is gone.
 * The scene is null until SetUp has run.
 */
#pragma once
// Shared fixture of the event tests: a running scene and listeners that write what they receive
// into one log ("name began", "name moved", ...), so a test can compare the order of delivery.
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace engine::test {

class EventTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    // The parent keeps the node alive, and the returned pointer owns nothing. A test that takes
    // the node out of the tree and still needs it must hold a RefPtr.
    Node* addNode(Node* parent, int z = 0) {
        auto* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // A touch listener that logs every phase; `claims` is what its began answers.
    EventListenerTouchOneByOne* makeTouchListener(const std::string& name, bool swallow = false, bool claims = true) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            record(name + " began");
            return claims;
        };
        // The name is captured by value because the reference parameter ends with this call. These
        // later phases arrive only if began answered true.
        listener->onTouchMoved = [this, name](Touch*, Event*) { record(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { record(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { record(name + " cancelled"); };
        return listener;
    }

    EventListenerTouchOneByOne* listenTouches(Node* node, const std::string& name, bool swallow = false,
                                              bool claims = true) {
        auto* listener = makeTouchListener(name, swallow, claims);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Negative priorities run before the scene graph and positive ones after it. 0 is refused by
    // the dispatcher, so pass another value.
    EventListenerTouchOneByOne* listenTouchesFixed(int priority, const std::string& name, bool swallow = false,
                                                   bool claims = true) {
        auto* listener = makeTouchListener(name, swallow, claims);
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    // Key codes are logged as numbers, so the back key gives "home pressed 6" for a listener named
    // "home".
    EventListenerKeyboard* listenKeys(Node* node, const std::string& name) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](KeyCode code, Event*) {
            record(name + " pressed " + std::to_string(static_cast<int>(code)));
        };
        listener->onKeyReleased = [this, name](KeyCode code, Event*) {
            record(name + " released " + std::to_string(static_cast<int>(code)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    void record(const std::string& line) { received.push_back(line); }
    // What arrived since the last call.
    std::vector<std::string> takeReceived() { return std::exchange(received, {}); }

    Scene* scene = nullptr;
    std::vector<std::string> received;
};

using Lines = std::vector<std::string>;

}  // namespace engine::test
