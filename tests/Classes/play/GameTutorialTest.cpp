// The first-level tutorial over the real level scene, and its tip bubble.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Daisy.h"
#include "Classes/TutorialTips.h"
#include "engine/label/Label.h"
#include "framework/base/Kavren.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Size;
using engine::Vec2;

class TutorialTipsTest : public engine::test::EngineTest {
protected:
    TutorialTips* tips() {
        TutorialTips* made = kavren::make<TutorialTips>(runScene());
        EXPECT_NE(made, nullptr);
        return made;
    }
};

TEST_F(TutorialTipsTest, BubbleIsAtLeast300By168AndGrowsWithTheLabel) {
    struct Case {
        float labelWidth;
        Size bubble;
    } cases[] = {
        {0, {300, 168}},
        {120, {300, 168}},
        {174, {300, 168}},  // 174 + 98 + 28 is just the minimum
        {175, {301, 168}},
        {300, {426, 168}},
        {460, {586, 168}},  // the widest a wrapped label gets
    };
    for (const Case& c : cases) EXPECT_EQ(TutorialTips::bubbleSize(c.labelWidth), c.bubble) << c.labelWidth;
}

TEST_F(TutorialTipsTest, TextsWrapAt460AndSizeTheBubble) {
    TutorialTips* bubble = tips();
    ASSERT_NE(bubble, nullptr);
    struct Case {
        const char* name;
        std::string text;
        bool wraps;
        bool wider;  // than the least bubble
    } cases[] = {
        {"short", "Hi", false, false},
        {"one line past the minimum", "Find the little red kite", false, true},
        {"long", "Pinch with two fingers to zoom in on the picture, then tap the item you are looking for.", true, true},
    };
    float singleLine = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bubble->setText(c.text);
        engine::Label* label = bubble->getLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getParent(), bubble);
        EXPECT_EQ(label->getString(), c.text);
        const Size text = label->getContentSize();
        if (!c.wraps) {
            singleLine = text.height;
            EXPECT_LT(text.width, TutorialTips::kWrapWidth);
        } else {
            EXPECT_FLOAT_EQ(text.width, 460);
            EXPECT_GT(text.height, singleLine * 1.5f) << "more than one line";
        }
        EXPECT_EQ(bubble->getContentSize(), TutorialTips::bubbleSize(text.width));
        EXPECT_EQ(bubble->getContentSize().width > 300, c.wider);
        // Left edge at 98, centred on the bubble's height.
        EXPECT_FLOAT_EQ(label->getBoundingBox().getMinX(), 98);
        EXPECT_FLOAT_EQ(label->getBoundingBox().getMidY(), 84);
    }
    EXPECT_EQ(bubble->getChildrenCount(), 2u) << "the dog and one label: every text replaces the last";
}

TEST_F(TutorialTipsTest, HoldsTheTutorialDogAtItsUpperLeftAndFadesAsOne) {
    TutorialTips* bubble = tips();
    ASSERT_NE(bubble, nullptr);
    Daisy* dog = bubble->getDog();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->getPlace(), Daisy::kPlaceTutorial);
    EXPECT_EQ(dog->getPosition(), Vec2(20, 144));
    bubble->setText("Hi");
    bubble->setOpacity(0);
    EXPECT_EQ(dog->getDisplayedOpacity(), 0);
    EXPECT_EQ(bubble->getLabel()->getDisplayedOpacity(), 0);
}

}  // namespace
