/*
 * Checks three widgets as a player meets them: a toggle that is tapped, a price button built from
 * JSON with fixed shop styling, and a full-width continue button with a pulsing label. Taps and
 * ticks drive them, so positions and elapsed time matter. The toggle and price button come from
 * the node factory, the continue button from kavren::make.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Melvo/Classes/zkui/widget/KitNodeFactory.h"
#include "Melvo/Classes/zkui/widget/buttons/ContinueButton.h"
#include "Melvo/Classes/zkui/widget/buttons/PriceButton.h"
#include "Melvo/Classes/zkui/widget/buttons/ToggleButton.h"
#include "engine/label/Label.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/strings/StringTables.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::test::EngineTest;
using nlohmann::json;

class KitButtonsTest : public EngineTest {};

// Takes the element by value, so the caller's JSON is left alone. With the anchor at zero the
// toggle covers x 100 to 220 and y 100 to 180, which is why the tests tap at (150, 140). Returns
// null if the factory gives no toggle, so callers assert on it first.
zkui::ToggleButton* makeToggle(engine::Node* parent, json element) {
    element["type"] = "ToggleButton";
    element["icon"] = "zkui/icon/sound";
    element["bg"] = "zkui/btn/toggle";
    auto* toggle = dynamic_cast<zkui::ToggleButton*>(zkui::makeNode(nullptr, element));
    if (!toggle) return nullptr;
    parent->addChild(toggle);
    toggle->setContentSize(Size(120, 80));
    toggle->setAnchorPoint(Vec2::ZERO);
    toggle->setPosition(Vec2(100, 100));
    return toggle;
}

// The callback reads isOn() itself, so {true, false} shows that the state flips before the
// callback and once per tap. Icon and background names change with the state.
TEST_F(KitButtonsTest, ToggleStartsOffAndEachClickFlipsOnceBeforeTheCallback) {
    auto* toggle = makeToggle(runScene(), json::object());
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->getIconName(), "zkui/icon/sound_off_nor.png");
    EXPECT_EQ(toggle->getBackgroundName(), "zkui/btn/toggle_off_nor.png");

    std::vector<bool> seen;
    toggle->setCallBack([&] { seen.push_back(toggle->isOn()); });
    tap(Vec2(150, 140));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->getIconName(), "zkui/icon/sound_on_nor.png");
    EXPECT_EQ(toggle->getBackgroundName(), "zkui/btn/toggle_on_nor.png");
    tick(0.6f);
    tap(Vec2(150, 140));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(KitButtonsTest, ToggleWithoutUserCallbackStillFlipsAndHonoursOn) {
    // The value is the string "true", not a JSON boolean.
    auto* toggle = makeToggle(runScene(), json{{"on", "true"}});
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->getBackgroundName(), "zkui/btn/toggle_on_nor.png");
    tap(Vec2(150, 140));
    EXPECT_FALSE(toggle->isOn());
}

// The size "10,10" in the element must lose against the widget's own 252 by 86.
TEST_F(KitButtonsTest, PriceButtonIsTheShopStyledButton) {
    // The node is given no parent here, so the RefPtr keeps it alive for the test.
    engine::RefPtr<engine::Node> node(zkui::makeNode(nullptr, json{{"type", "PriceButton"}, {"size", "10,10"}}));
    auto* button = dynamic_cast<zkui::PriceButton*>(node.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(252, 86));
    EXPECT_EQ(button->getBackgroundName(), "shop/btn_price_nor.png");
    EXPECT_NE(button->getNormalBackground(), nullptr);
    EXPECT_EQ(button->getClickTextColor(), engine::Color4B(204, 204, 204, 255));
    EXPECT_EQ(button->getOutlineWidth(), 4);
    EXPECT_EQ(button->getOutlineColor(), engine::Color4B(0, 0, 0, 153));
    EXPECT_FLOAT_EQ(kavren::getFontSize(button->getLabel()), 38);
}

// The button spans the visible width but only the height of the safe area, and sits 80 below its
// middle: with a bottom edge at 0 and a height of 1000, y is 420. A label below the width limit
// keeps scale 1, swells to 1.2 after 0.16 seconds and is back at 1 by the last tick.
TEST_F(KitButtonsTest, ContinueButtonFillsTheBandAndKeepsANarrowLabel) {
    auto* button = kavren::make<zkui::ContinueButton>(runScene());
    ASSERT_NE(button, nullptr);
    const engine::Rect& safe = kavren::getSafeAreaRect();
    const Size visible = kavren::getVisibleSize();
    EXPECT_EQ(button->getContentSize(), Size(visible.width, safe.size.height));
    EXPECT_EQ(button->getPosition(), Vec2(visible.width / 2, safe.getMinY() + safe.size.height / 2 - 80));
    engine::Label* label = button->getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "TAP TO CONTINUE");
    EXPECT_EQ(label->getTextColor(), engine::Color4B(0, 0, 0, 255));
    EXPECT_LT(label->getContentSize().width, zkui::ContinueButton::kMaxLabelWidth);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    tick(0.16f);
    EXPECT_NEAR(label->getScale(), 1.2f, 1e-4);
    tick(0.48f + 1.5f);
    EXPECT_NEAR(label->getScale(), 1.0f, 1e-4);
}

// The label is scaled by 650 over its own width, so one 1300 wide would get 0.5. The pulse
// multiplies that base, giving 0.6 at its peak instead of jumping to 1.2. The string table has to
// be loaded before the button is made.
TEST_F(KitButtonsTest, ContinueButtonShrinksAWideLabelToExactly650) {
    ASSERT_TRUE(kavren::loadExtraStringTable(
        R"({"TAP TO CONTINUE": "TOUCHEZ N'IMPORTE OU SUR L'ECRAN POUR CONTINUER VOTRE PARTIE"})"));
    auto* button = kavren::make<zkui::ContinueButton>(runScene());
    ASSERT_NE(button, nullptr);
    engine::Label* label = button->getLabel();
    ASSERT_NE(label, nullptr);
    // Without a label wider than the limit, the shrinking below would not be tested at all.
    ASSERT_GT(label->getContentSize().width, 650);
    EXPECT_NEAR(label->getContentSize().width * label->getScale(), 650, 1e-3);
    const float scale = label->getScale();
    tick(0.16f);
    EXPECT_NEAR(label->getScale(), scale * 1.2f, 1e-4);
}

}  // namespace
