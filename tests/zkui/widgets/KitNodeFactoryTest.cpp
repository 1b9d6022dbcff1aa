/*
 * Checks how JSON elements and layout XML become kit widgets. The factory is first called directly
 * with a table of elements, to see which types it builds and which it answers with null. A whole
 * layout then goes through the framework's builder, and the widgets found by id must carry the
 * settings from their attributes. The last test follows one attribute, the progress bar's format
 * name, to the number the bar keeps.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Melvo/Classes/zkui/widget/CountdownClock.h"
#include "Melvo/Classes/zkui/widget/HpWidget.h"
#include "Melvo/Classes/zkui/widget/KitNodeFactory.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "Melvo/Classes/zkui/widget/buttons/PriceButton.h"
#include "Melvo/Classes/zkui/widget/buttons/ToggleButton.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/label/Label.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/LayoutLinks.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/NodeMaker.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::test::EngineTest;
using nlohmann::json;

class KitNodeFactoryTest : public EngineTest {};

// One row of the table: name labels a failure in the trace, element is what the factory receives,
// and isExpected judges the node it returns. A plain function pointer lets a row choose either a
// type check or the null check.
struct TypeCase {
    const char* name;
    json element;
    bool (*isExpected)(engine::Node*);
};

// The cast gives null for a null node as well as for one of another type, so a failed build cannot
// pass as a match.
template <class T>
bool is(engine::Node* node) {
    return dynamic_cast<T*>(node) != nullptr;
}
bool isNull(engine::Node* node) { return node == nullptr; }

TEST_F(KitNodeFactoryTest, BuildsTheKitTypesWithoutAddingThem) {
    // The last five rows must give null: a type the kit does not build, an unknown name, a type
    // that is a number, no type at all, and an array in place of an object. The hp row gives its
    // maximum as the string "3", the form an XML attribute has.
    const TypeCase cases[] = {
        {"bar", {{"type", "ProgressBar"}, {"img", "zkui/widget/bar.png"}, {"bg", "zkui/widget/bar_bg.png"}},
         &is<zkui::ProgressBar>},
        {"hp", {{"type", "HP"}, {"icon", "zkui/widget/heart"}, {"max", "3"}}, &is<zkui::HpWidget>},
        {"clock", {{"type", "CountdownClock"}, {"bg", "zkui/widget/pill.png"}}, &is<zkui::CountdownClock>},
        {"unified", {{"type", "UnifiedButton"}, {"style", "green"}, {"size", "300,122"}}, &is<zkui::UnifiedButton>},
        {"toggle", {{"type", "ToggleButton"}, {"icon", "zkui/widget/heart"}}, &is<zkui::ToggleButton>},
        {"price", {{"type", "PriceButton"}}, &is<zkui::PriceButton>},
        {"other", {{"type", "Sprite"}, {"src", "zkui/widget/bar.png"}}, &isNull},
        {"unknown", {{"type", "NoSuchKitType"}}, &isNull},
        {"numeric", {{"type", 3}}, &isNull},
        {"untyped", {{"img", "zkui/widget/bar.png"}}, &isNull},
        {"not an object", json::array({"ProgressBar"}), &isNull},
    };
    engine::Node* parent = engine::Node::create();
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.isExpected(zkui::makeNode(parent, c.element)));
        // The factory receives the parent but must not attach the node to it, so the count stays 0
        // after each row, whether a node was built or not.
        EXPECT_EQ(parent->getChildrenCount(), 0u);
    }
}

TEST_F(KitNodeFactoryTest, IsTheBuildersKitLink) {
    engine::Node* root = engine::Node::create();
    engine::Node* made = kavren::makeNodeWithXmlData(root, R"(<Container size="600,300">
        <ProgressBar id="bar" img="zkui/widget/bar.png" bg="zkui/widget/bar_bg.png" bgRect="5,5,5,5"
                     format="percent" textSize="30" textColor="#FF0000" outlineColor="#000000" outlineSize="2"/>
        <HP id="hp" icon="zkui/widget/heart" max="4"/>
        <CountdownClock id="clock" textSize="24"/>
    </Container>)", json::object());
    ASSERT_NE(made, nullptr);

    auto* bar = kavren::findChildById<zkui::ProgressBar>(made, "bar");
    ASSERT_NE(bar, nullptr);
    // The name "percent" must arrive as the format constant, which makes a bar with no value yet
    // read "0%". The six-digit colour #FF0000 carries no alpha, so 255 is expected for it below.
    EXPECT_EQ(bar->getTextFormat(), zkui::ProgressBar::kFormatPercent);
    EXPECT_EQ(bar->getLabel()->getString(), "0%");
    EXPECT_FLOAT_EQ(kavren::getFontSize(bar->getLabel()), 30);
    EXPECT_EQ(bar->getLabel()->getTextColor(), engine::Color4B(255, 0, 0, 255));

    auto* hp = kavren::findChildById<zkui::HpWidget>(made, "hp");
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->getHpSprites().size(), 4u);

    auto* clock = kavren::findChildById<zkui::CountdownClock>(made, "clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_FLOAT_EQ(kavren::getFontSize(clock->getLabel()), 24);

    // The kit's table is the one the builder walks, whatever the layout links hold.
    kavren::resetLayoutLinks();
    const auto installed = kavren::installedKitTypes();
    // Comparing the data pointers shows that both names lead to the same table in memory; an equal
    // copy would fail here.
    EXPECT_EQ(installed.data(), zkui::kitElementTypes().data());
    kavren::TableNodeMaker maker;
    EXPECT_NE(kavren::buildFromTable(installed, maker, nullptr, json{{"type", "HP"}, {"icon", "x"}, {"max", "1"}}), nullptr);
}

TEST_F(KitNodeFactoryTest, ProgressBarFormatKeyOnlyTakesKnownNames) {
    // The unknown name "stars" is expected to give 1, the same as "number", so a wrong name still
    // builds a bar, one with the number format.
    const struct {
        const char* format;
        int expected;
    } cases[] = {{"number", 1}, {"percent", 2}, {"stars", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        auto* bar = dynamic_cast<zkui::ProgressBar*>(zkui::makeNode(
            nullptr, json{{"type", "ProgressBar"}, {"img", "zkui/widget/bar.png"}, {"bg", "zkui/widget/bar_bg.png"},
                          {"format", c.format}}));
        // An assert is needed because the next line dereferences bar; it ends the whole test, so
        // later rows are not tried after a failure.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getTextFormat(), c.expected);
    }
}

}  // namespace
