#pragma once
// Fixture of the element-type tests: layouts are built by the game's maker, so each element
// goes down the whole chain to the framework's table; the frames of tests/data/media/sheet.plist
// ("hero.png" 40 x 50, "coin.png" 16 x 16) are in the sprite-frame cache.
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/CustomNodeMaker.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "tests/support/EngineTest.h"

namespace kavren::test {

class ElementsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("media/sheet.plist"));
        _root = engine::Node::create();
    }

    // A fixture file of tests/data/framework/elements/, built under the root.
    engine::Node* buildFile(const std::string& name) {
        return makeNodeWithXml(_root, "framework/elements/" + name, nlohmann::json::object());
    }
    engine::Node* buildXml(const std::string& xml) {
        return makeNodeWithXmlData(_root, xml, nlohmann::json::object());
    }
    template <class T = engine::Node>
    T* byId(const std::string& id) {
        return findChildById<T>(_root, id);
    }
    // What the framework's table alone makes of an element: no common key applied yet.
    engine::Node* makeBare(const nlohmann::json& element) {
        CustomNodeMaker maker;
        return maker.makeCommonNode(nullptr, element);
    }

    engine::RefPtr<engine::Node> _root;
};

}  // namespace kavren::test
