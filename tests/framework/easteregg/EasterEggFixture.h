#pragma once
// The hidden tap features on a running scene: a small target node, the analytics events the
// framework sent, and the dialogs on the scene. Time moves only by `tick`.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "tests/support/EngineTest.h"

namespace easteregg_test {

class HiddenTapsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kavren::gameLinks().analytics.onEvent = [this](const std::string& name) { _events.push_back(name); };
        kavren::gameLinks().analytics.onEventWithParams = [this](const std::string& name, const nlohmann::json&) {
            _events.push_back(name);
        };
        _scene = runScene();
    }

    // A node of `size` centred at `centre` on the running scene (a version label's stand-in).
    engine::Node* target(const engine::Size& size = engine::Size(40, 20),
                         const engine::Vec2& centre = engine::Vec2(300, 600)) {
        auto* node = engine::Node::create();
        node->setContentSize(size);
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(centre);
        _scene->addChild(node);
        return node;
    }

    template <class T>
    std::vector<T*> onScene() const {
        std::vector<T*> found;
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* node = dynamic_cast<T*>(child)) found.push_back(node);
        return found;
    }
    size_t eventCount(const std::string& name) const {
        size_t n = 0;
        for (const auto& e : _events) n += e == name;
        return n;
    }
    // Touches that began at a scene-graph listener under everything else on the scene.
    engine::EventListenerTouchOneByOne* listenBelow(std::vector<std::string>& heard) {
        auto* floor = engine::Node::create();
        _scene->addChild(floor, -10);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&heard](engine::Touch*, engine::Event*) {
            heard.push_back("began");
            return true;
        };
        listener->onTouchMoved = [&heard](engine::Touch*, engine::Event*) { heard.push_back("moved"); };
        listener->onTouchEnded = [&heard](engine::Touch*, engine::Event*) { heard.push_back("ended"); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, floor);
        return listener;
    }

    engine::Scene* _scene = nullptr;
    std::vector<std::string> _events;
};

}  // namespace easteregg_test
