/*
 * Checks how the kit button derives its look from its height, colour style and shadow setting, and
 * how the ad badge, the light sweep and the pulse behave over time. Buttons come either from the
 * fixture, placed on the running scene for touches and ticks, or from makeNode with layout JSON.
 * Height picks the font, the background image and the offsets, while the tint is kept apart and
 * has to survive a change of background. The timed tests advance the clock with tick, so their
 * checks depend on the sum of the ticks so far.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Melvo/Classes/zkui/widget/KitNodeFactory.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/NodeMaker.h"
#include "framework/strings/Language.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color3B;
using engine::Size;
using engine::Vec2;
using engine::test::EngineTest;
using nlohmann::json;
using zkui::UnifiedButton;

class UnifiedButtonTest : public EngineTest {
protected:
    // The lower left corner is at (300, 400), so a button of 300 by 122 covers x 300 to 600 and y
    // 400 to 522. The touches at (450, 460) rely on this.
    UnifiedButton* makeButton(const Size& size) {
        auto* button = kavren::make<UnifiedButton>(runScene());
        button->setContentSize(size);
        button->setPosition(Vec2(300, 400));
        button->setAnchorPoint(Vec2::ZERO);
        button->setCallBack(nullptr);
        return button;
    }
    static Color3B tintOf(UnifiedButton* button) { return button->getNormalBackground()->getColor(); }
};

TEST_F(UnifiedButtonTest, DefaultsToTheBigGreenBoldButton) {
    // Made without a parent and without a size being set, so what is read here comes from the
    // button's own initialization.
    auto* button = kavren::make<UnifiedButton>(nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(100, UnifiedButton::HEIGHT_BIG));
    EXPECT_EQ(button->getBackgroundName(), "zkui/btn/bg_l_nor.png");
    EXPECT_EQ(tintOf(button), Color3B(53, 171, 9));
    EXPECT_EQ(button->getPressedBackground()->getColor(), Color3B(53, 171, 9));
    EXPECT_EQ(button->getTextAlign(), kavren::FlatButton::kTextAlignHorizontal);
    EXPECT_EQ(button->getClickTextColor(), engine::Color4B(204, 204, 204, 255));
    EXPECT_EQ(button->getAdBadge(), nullptr);
}

// height and shadowOff are the input of a row; the other fields are what the button must then
// report.
struct HeightCase {
    float height;
    bool shadowOff;
    float fontSize;
    const char* background;
    Vec2 labelOffset;
    Vec2 clickOffset;
};
// GoogleTest finds this by argument-dependent lookup and prints the text for a failed row instead
// of the bytes of the struct.
void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << "height " << c.height << (c.shadowOff ? " without shadow" : "");
}

class UnifiedButtonHeightTest : public UnifiedButtonTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(UnifiedButtonHeightTest, HeightPicksFontAndBackground) {
    const HeightCase& c = GetParam();
    auto* button = makeButton(Size(300, c.height));
    // The shadow is switched off after the size is set, so the button has to swap the background
    // it already has.
    if (c.shadowOff) button->disableShadow(true);
    EXPECT_FLOAT_EQ(kavren::getFontSize(button->getLabel()), c.fontSize);
    EXPECT_EQ(button->getBackgroundName(), c.background);
    EXPECT_EQ(button->getLabelOffset(), c.labelOffset);
    // Icon and label share one offset, so a row lists it once.
    EXPECT_EQ(button->getIconOffset(), c.labelOffset);
    EXPECT_EQ(button->getClickInnerOffset(), c.clickOffset);
    ASSERT_NE(button->getNormalBackground(), nullptr);
    EXPECT_EQ(tintOf(button), Color3B(53, 171, 9));
}

// The heights stand on both sides of each step: 62 is the last with font 32, 63 the first with 42,
// 149 the last with 42 and 150 the first with 56. The last row separates the two rules: without
// the shadow a button of 150 keeps its font of 56 but takes the small background and its offsets.
INSTANTIATE_TEST_SUITE_P(Heights, UnifiedButtonHeightTest,
                         ::testing::Values(HeightCase{62, false, 32, "zkui/btn/bg_s_nor.png", {0, 4}, {0, -4}},
                                           HeightCase{63, false, 42, "zkui/btn/bg_l_nor.png", {0, 12}, {0, -6}},
                                           HeightCase{149, false, 42, "zkui/btn/bg_l_nor.png", {0, 12}, {0, -6}},
                                           HeightCase{150, false, 56, "zkui/btn/bg_l_nor.png", {0, 12}, {0, -6}},
                                           HeightCase{150, true, 56, "zkui/btn/bg_s_nor.png", {0, 4}, {0, -4}}));

TEST_F(UnifiedButtonTest, SameSizeAgainRebuildsNothing) {
    auto* button = makeButton(Size(300, 122));
    engine::Node* background = button->getNormalBackground();
    // The size set by hand marks whether a rebuild took place. Setting 300 by 122 again keeps the
    // 20; one unit more in height builds a new background and puts the font back to 42, the value
    // for that height.
    button->setFontSize(20);
    button->setContentSize(Size(300, 122));
    EXPECT_EQ(button->getNormalBackground(), background);
    EXPECT_FLOAT_EQ(kavren::getFontSize(button->getLabel()), 20);
    button->setContentSize(Size(300, 123));
    EXPECT_NE(button->getNormalBackground(), background);
    EXPECT_FLOAT_EQ(kavren::getFontSize(button->getLabel()), 42);
}

TEST_F(UnifiedButtonTest, LayoutStyleNamesPickTheTint) {
    struct Case {
        const char* style;
        Color3B tint;
    };
    // "teal" is not a known style and "Blue" differs from "blue" by its capital; both end up with
    // the green tint, so names are matched exactly and the rest falls back to green.
    const Case cases[] = {
        {"green", {53, 171, 9}},   {"blue", {23, 119, 241}}, {"orange", {241, 129, 49}}, {"black", {61, 61, 61}},
        {"pink", {235, 63, 121}},  {"red", {211, 64, 60}},   {"purple", {169, 97, 240}}, {"teal", {53, 171, 9}},
        {"Blue", {53, 171, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The node has no parent to hold it, so the RefPtr keeps it alive for the checks of this
        // round.
        engine::RefPtr<engine::Node> node(zkui::makeNode(nullptr, json{{"type", "UnifiedButton"}, {"style", c.style}}));
        auto* button = dynamic_cast<UnifiedButton*>(node.get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(tintOf(button), c.tint);
    }
}

TEST_F(UnifiedButtonTest, ButtonKeysOfTheLayoutOverrideTheDefaults) {
    // The text size arrives as a string and still has to act as a number. "#102030" is read in
    // pairs of hex digits as red 0x10, green 0x20 and blue 0x30, and it wins over the tint of the
    // red style.
    engine::RefPtr<engine::Node> node(
        zkui::makeNode(nullptr, json{{"type", "UnifiedButton"}, {"style", "red"}, {"textSize", "20"},
                                     {"bgImgColor", "#102030"}, {"bgImgClickColor", "#102030"}}));
    auto* button = dynamic_cast<UnifiedButton*>(node.get());
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(kavren::getFontSize(button->getLabel()), 20);
    EXPECT_EQ(tintOf(button), Color3B(0x10, 0x20, 0x30));
    // The same layout without textSize gives 56, which proves that the 20 above came from the key.
    engine::RefPtr<engine::Node> plain(zkui::makeNode(nullptr, json{{"type", "UnifiedButton"}, {"style", "red"}}));
    EXPECT_FLOAT_EQ(kavren::getFontSize(static_cast<UnifiedButton*>(plain.get())->getLabel()), 56);
}

TEST_F(UnifiedButtonTest, ColorStyleValuesOutsideTheTableKeepTheTint) {
    auto* button = makeButton(Size(300, 122));
    // kDefault has a tint of its own, different from the (53, 171, 9) a new button starts with.
    // That makes it a good marker: a fallback to green by the later calls would show.
    button->setColorStyle(UnifiedButton::kDefault);
    EXPECT_EQ(tintOf(button), Color3B(66, 220, 22));
    button->setColorStyle(8);
    EXPECT_EQ(tintOf(button), Color3B(66, 220, 22));
    button->setColorStyle(-1);
    EXPECT_EQ(tintOf(button), Color3B(66, 220, 22));
    // Switching the shadow off replaces the background image, and the new one must be given the
    // current tint again.
    button->disableShadow(true);
    EXPECT_EQ(tintOf(button), Color3B(66, 220, 22));
}

TEST_F(UnifiedButtonTest, AdBadgeSitsInTheTopCornerAndFollowsThePress) {
    auto* button = makeButton(Size(300, 122));
    // Hiding a badge that was never shown must not create one.
    button->showAdLabel(false);
    EXPECT_EQ(button->getAdBadge(), nullptr);
    button->showAdLabel(true);
    engine::Sprite* badge = button->getAdBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getParent(), button);
    EXPECT_EQ(badge->getLocalZOrder(), UnifiedButton::kAdBadgeZ);
    // The badge stands 22 in from the right edge (300 - 22) and 3 below the top (122 - 3). While
    // pressed it drops by 6 to 113, the same distance as the click offset for this height.
    EXPECT_EQ(badge->getPosition(), Vec2(278, 119));

    std::vector<int> states;
    button->pressStateListener = [&](int state) { states.push_back(state); };
    touchBegin(Vec2(450, 460));
    EXPECT_EQ(badge->getResourceName(), "zkui/btn/label_ad_click.png");
    EXPECT_EQ(badge->getPosition(), Vec2(278, 113));
    touchEnd(Vec2(450, 460));
    EXPECT_EQ(badge->getResourceName(), "zkui/btn/label_ad_nor.png");
    EXPECT_EQ(badge->getPosition(), Vec2(278, 119));
    button->setEnabled(false);
    // The listener got 1 for the press, 0 for the release and 2 for disabling, in this order.
    EXPECT_EQ(states, (std::vector<int>{1, 0, 2}));

    button->showAdLabel(false);
    EXPECT_FALSE(badge->isVisible());
    button->showAdLabel(true);
    // Hiding only makes the badge invisible, so the next request shows the same node.
    EXPECT_EQ(button->getAdBadge(), badge);
    EXPECT_TRUE(badge->isVisible());
}

TEST_F(UnifiedButtonTest, AdBadgeGoesLeftInRightToLeftLanguages) {
    auto* button = makeButton(Size(300, 122));
    kavren::setSupportedLangs({0, 12});
    kavren::setLang(12);
    // If language 12 did not count as right to left, the mirrored position below would prove
    // nothing, so the test stops here. The mirror of 278 in a width of 300 is 22.
    ASSERT_TRUE(kavren::isRightToLeftLanguage());
    button->showAdLabel(true);
    EXPECT_EQ(button->getAdBadge()->getPosition(), Vec2(22, 119));
    kavren::setLang(0);
    // The badge already exists when the language changes, so it is asked to align itself again.
    button->alignAdLabel();
    EXPECT_EQ(button->getAdBadge()->getPosition(), Vec2(278, 119));
}

TEST_F(UnifiedButtonTest, LightSweepRunsOnceAfterEachPulse) {
    auto* button = makeButton(Size(300, 122));
    button->runFlashLightAnimation();
    engine::ClippingNode* clip = button->getFlashLight();
    ASSERT_NE(clip, nullptr);
    // A second request while the sweep exists keeps the clip; the count of clipping children below
    // confirms that no other one was added.
    button->runFlashLightAnimation();
    EXPECT_EQ(button->getFlashLight(), clip);
    int clips = 0;
    for (engine::Node* child : button->getChildren()) clips += dynamic_cast<engine::ClippingNode*>(child) ? 1 : 0;
    EXPECT_EQ(clips, 1);
    EXPECT_EQ(clip->getLocalZOrder(), UnifiedButton::kFlashLightZ);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    ASSERT_NE(clip->getStencil(), nullptr);
    EXPECT_EQ(clip->getStencil()->getContentSize(), Size(300, 96));
    EXPECT_EQ(clip->getStencil()->getPosition(), Vec2(150, 74));
    ASSERT_EQ(clip->getChildrenCount(), 2u);
    engine::Node* light = clip->getChildren().at(0);
    EXPECT_FLOAT_EQ(light->getScale(), 2.4f);
    EXPECT_FLOAT_EQ(clip->getChildren().at(1)->getScale(), 2.5f);
    EXPECT_EQ(light->getPosition(), Vec2(-200, 0));

    tick(0.5f);  // inside the pulse: the sweep waits
    EXPECT_GT(button->getScale(), 1.0f);
    EXPECT_EQ(light->getPosition(), Vec2(-200, 0));
    tick(1.1f);  // pulse over at 0.8 s, sweep half way
    EXPECT_GT(light->getPosition().x, -200);
    EXPECT_LT(light->getPosition().x, 700);
    // The ticks now add up to 2.4 s. The sweep starts when the pulse ends at 0.8 s and is half way
    // at 1.6 s, so it finishes here, and the light must be back at its start for the next round.
    tick(0.8f);  // sweep over and put back
    EXPECT_EQ(light->getPosition(), Vec2(-200, 0));
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(UnifiedButtonTest, PulseCallsBackOncePerRound) {
    auto* button = makeButton(Size(300, 122));
    int rounds = 0;
    button->runDefaultScaleAnimation([&] { ++rounds; });
    // The clock stands at 0.7 s, then 0.9 s, then 4.7 s. The first call has to fall between the
    // first two, and by the last exactly one more may have come.
    tick(0.7f);
    EXPECT_EQ(rounds, 0);
    tick(0.2f);
    EXPECT_EQ(rounds, 1);
    tick(3.8f);
    EXPECT_EQ(rounds, 2);
}

}  // namespace
