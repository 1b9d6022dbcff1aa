// The hearts counter: its parts, the shake of a lost heart and the later count, the pop and the
// floating "+n" of hearts coming back, and touches that never reach what lies below.
#include <string>

#include "Classes/ZindleHpWidget.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec2;

// Places a counter of five hearts at (120, 1200). It is 114 by 53 with its anchor in the middle,
// so it covers x from 63 to 177 and y from 1173.5 to 1226.5. The resting place of the heart is
// stored before any action runs, and the shake tests measure their offsets from it.
class ZindleHpWidgetTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
        _hearts = kavren::make<ZindleHpWidget>(_scene, 5);
        // A fatal check, because the lines after it use the pointer.
        ASSERT_NE(_hearts, nullptr);
        _hearts->setPosition(120, 1200);
        _rest = _hearts->getHeartIcon()->getPosition();
    }
    std::string shown() const { return _hearts->getCountLabel()->getString(); }

    engine::Scene* _scene = nullptr;
    ZindleHpWidget* _hearts = nullptr;
    Vec2 _rest;
};

TEST_F(ZindleHpWidgetTest, TheCounterShowsTheHeartAndTheNumberOnItsBackground) {
    EXPECT_EQ(_hearts->getContentSize(), engine::Size(114, 53));
    EXPECT_EQ(_hearts->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(shown(), "5");
    EXPECT_FLOAT_EQ(_hearts->getHeartIcon()->getScale(), 0.34f);
    // 57 and 26.5 are half of the content size. The heart stands 16 left of the centre and the
    // number 20 right of it.
    EXPECT_EQ(_rest, Vec2(57 - 16, 26.5f));
    EXPECT_EQ(_hearts->getCountLabel()->getPosition(), Vec2(57 + 20, 26.5f));
    EXPECT_EQ(_hearts->getCountLabel()->getTextColor(), engine::Color4B(0, 0, 0, 255));
    // Sets the number at once, without a tick; loseHp shows its number only after the shake has
    // run for a while.
    _hearts->setCurHp(3);
    EXPECT_EQ(shown(), "3");
}

TEST_F(ZindleHpWidgetTest, ALostHeartShakesThenShowsTheNewNumber) {
    _hearts->loseHp(4);
    tick(0.067f);
    EXPECT_NEAR(_hearts->getHeartIcon()->getPositionX(), _rest.x - 8.6f, 0.01f);
    EXPECT_FLOAT_EQ(_hearts->getHeartIcon()->getPositionY(), _rest.y);
    EXPECT_EQ(shown(), "5");
    tick(0.1f);
    EXPECT_NEAR(_hearts->getHeartIcon()->getPositionX(), _rest.x + 7.24f, 0.01f);
    // The ticks add up to 0.257 s here and to 0.277 s after the next one, so the number has to
    // change between these two moments.
    tick(0.09f);
    EXPECT_EQ(shown(), "5");
    tick(0.02f);
    EXPECT_EQ(shown(), "4");
    tick(0.3f);
    EXPECT_EQ(_hearts->getHeartIcon()->getPosition(), _rest);
}

TEST_F(ZindleHpWidgetTest, ASecondLossRestartsTheShakeFromRestAndTheLastNumberStays) {
    _hearts->loseHp(4);
    tick(0.12f);
    EXPECT_NE(_hearts->getHeartIcon()->getPositionX(), _rest.x);
    _hearts->loseHp(3);
    // No tick lies between the call and this check: loseHp itself must put the heart back.
    // Starting from the shaken place would shift the whole new shake and its end.
    EXPECT_EQ(_hearts->getHeartIcon()->getPosition(), _rest);
    tick(0.067f);
    EXPECT_NEAR(_hearts->getHeartIcon()->getPositionX(), _rest.x - 8.6f, 0.01f);
    // Long enough for both losses to have run out, so a late "4" from the first one would show up
    // here.
    tick(1.0f);
    EXPECT_EQ(shown(), "3");
    EXPECT_EQ(_hearts->getHeartIcon()->getPosition(), _rest);
}

TEST_F(ZindleHpWidgetTest, HeartsBackPopTheHeartUnderALightAndFloatThePlusText) {
    // The light is added to the heart and the text to the widget, so the widget itself gains
    // exactly one child.
    const size_t before = _hearts->getChildrenCount();
    _hearts->setCurHp(0);
    _hearts->revive(1);

    engine::Sprite* heart = _hearts->getHeartIcon();
    kavren::SpineAnimation* light = nullptr;
    for (engine::Node* child : heart->getChildren())
        if (auto* spine = dynamic_cast<kavren::SpineAnimation*>(child)) light = spine;
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getLocalZOrder(), 1);
    EXPECT_EQ(light->getPosition(), kavren::getCenter(heart));

    ASSERT_EQ(_hearts->getChildrenCount(), before + 1);
    auto* plus = dynamic_cast<engine::Label*>(_hearts->getChildren().back());
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->getString(), "+1");
    EXPECT_EQ(plus->getOpacity(), 0);
    // The text starts 64 below the centre, at y = -37.5, and is still invisible.
    EXPECT_EQ(plus->getPosition(), Vec2(57, 26.5f - 64));
    EXPECT_EQ(plus->getOutlineSize(), 3);

    tick(0.1f);
    // The heart shrinks to 0.68 of its scale of 0.34, which is 0.2312, then grows to 1.4 times,
    // which is 0.476, and is back at 0.34 after 0.34 s.
    EXPECT_NEAR(heart->getScale(), 0.2312f, 1e-3);
    tick(0.1f);
    EXPECT_NEAR(heart->getScale(), 0.476f, 1e-3);
    // The old number stays for the first 0.2 s and has changed by 0.31 s.
    EXPECT_EQ(shown(), "0");
    tick(0.11f);
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(plus->getOpacity(), 255);
    tick(0.03f);
    EXPECT_NEAR(heart->getScale(), 0.34f, 1e-3);
    tick(0.4f);
    // By 0.74 s the text has risen 12.7 and faded out, but it is still a child of the widget.
    EXPECT_EQ(plus->getOpacity(), 0);
    EXPECT_NEAR(plus->getPositionY(), 26.5f - 64 + 12.7f, 0.01f);
    EXPECT_EQ(plus->getParent(), _hearts);
    tick(1.0f);
    EXPECT_EQ(light->getParent(), nullptr);
}

TEST_F(ZindleHpWidgetTest, TapsOnTheCounterNeverReachTheNodeBelowOthersDo) {
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    // The listener hangs on the scene, which lies below the counter, so it hears only those
    // touches that the counter lets through.
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _scene);
    struct Case {
        Vec2 at;
        int reachedBelow;
    };
    // The second and third points lie just inside two opposite corners, at (64, 1174) and (176,
    // 1226). The fourth is 3 beyond the right edge and the fifth 3.5 below the bottom one.
    const Case cases[] = {
        {{120, 1200}, 0},
        {{120 - 56, 1200 - 26}, 0},
        {{120 + 56, 1200 + 26}, 0},
        {{120 + 60, 1200}, 1},
        {{120, 1200 - 30}, 1},
        {{375, 600}, 1},
    };
    for (const Case& c : cases) {
        below = 0;
        tap(c.at);
        EXPECT_EQ(below, c.reachedBelow) << c.at.x << "," << c.at.y;
    }
}

}  // namespace
