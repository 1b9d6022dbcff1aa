#pragma once
// A running scene with one node in it, and a one-frame step, for the action and timer tests.
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace engine::test {

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Exactly one frame of `dt` seconds.
    void frame(float dt) { director()->tick(dt); }

    Scene* scene = nullptr;  // held by the director
    Node* node = nullptr;    // held by the scene
};

}  // namespace engine::test
