// The framework's table of element types: what each type makes, and what no type makes.
#include <string>

#include "engine/base/Log.h"
#include "framework/layout/ElementTypes.h"
#include "tests/framework/elements/ElementsTestSupport.h"

namespace kavren {
namespace {

using nlohmann::json;

using ElementTableTest = test::ElementsTest;

// Several type names may share one kind of node: "Color" and "Rect" both give a LayerColor,
// "Container" and "Column" a plain Node. The elements carry no id, and the node comes back with an
// empty name and no parent.
TEST_F(ElementTableTest, EachTypeMakesItsKindOfNodeAddedNowhere) {
    struct Case {
        json element;
        const char* description;
    } cases[] = {
        {{{"type", "Container"}}, "Node"},
        {{{"type", "Column"}}, "Node"},
        {{{"type", "Widget"}}, "Widget"},
        {{{"type", "Color"}}, "LayerColor"},
        {{{"type", "Rect"}, {"size", "10,10"}}, "LayerColor"},
        {{{"type", "GradientColor"}}, "LayerGradient"},
        {{{"type", "Gradient"}}, "LayerGradient"},
        {{{"type", "Line"}}, "DrawNode"},
        {{{"type", "Sprite"}, {"src", "layout/box100x50.png"}}, "Sprite"},
        {{{"type", "Scale9"}, {"src", "layout/box100x50.png"}}, "Scale9Sprite"},
        {{{"type", "Particle"}, {"src", "framework/elements/spark.plist"}}, "ParticleSystemQuad"},
        {{{"type", "Layout"}}, "Layout"},
        {{{"type", "ListView"}}, "ListView"},
        {{{"type", "CheckBox"}, {"bg", "hero.png"}, {"cross", "coin.png"}}, "CheckBox"},
        {{{"type", "EditBox"}, {"size", "100,40"}}, "EditBox"},
        {{{"type", "ProgressTimer"}, {"img", "coin.png"}}, "ProgressTimer"},
    };
    for (const Case& c : cases) {
        const std::string type = elementType(c.element);
        // The RefPtr keeps the node alive during the checks and adds one reference to the one the
        // autorelease pool holds. A third would mean that something else had kept the node.
        engine::RefPtr<engine::Node> node = makeBare(c.element);
        ASSERT_TRUE(node) << type;
        EXPECT_EQ(node->getDescription(), c.description) << type;
        EXPECT_EQ(node->getParent(), nullptr) << type;
        EXPECT_TRUE(node->getName().empty()) << type;
        EXPECT_EQ(node->getReferenceCount(), 2u) << type << ": ours and the pool's";
    }
}

TEST_F(ElementTableTest, OtherTypesMakeNothing) {
    // Type names match exactly, so a small first letter or a trailing space is enough to miss. A
    // type that is no text, a missing type and an element that is an array give null too.
    // "Animation" and "Random" mean something only as children of a "Spine" element.
    const json cases[] = {
        {{"type", "Mystery"}},
        {{"type", "sprite"}},
        {{"type", "Container "}},
        {{"type", ""}},
        {{"type", 5}},
        {{"src", "layout/box100x50.png"}},
        {{"type", "Text"}},
        {{"type", "Action"}},
        {{"type", "Animation"}},
        {{"type", "Random"}},
        json::array({"Container"}),
    };
    for (const json& element : cases) EXPECT_EQ(makeBare(element), nullptr) << element.dump();
}

TEST_F(ElementTableTest, UnknownTypesInALayoutLeaveTheRestBuilt) {
    engine::Node* root = buildXml(R"(<Container id="c"><Mystery id="m"><Container id="inner"/></Mystery>
                             <Sprite id="s" src="layout/box100x50.png"/></Container>)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(byId("m"), nullptr);
    // Children of an unknown element are dropped with it, even when their own type is known.
    EXPECT_EQ(byId("inner"), nullptr);
    EXPECT_NE(byId("s"), nullptr);
    // The returned root is the Container itself, and the sprite is its one child.
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace kavren
