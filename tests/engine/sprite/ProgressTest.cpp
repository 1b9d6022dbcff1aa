/*
 * Checks the progress timer's defaults and value limits, then the actions that move its percentage
 * over time. The fixture puts each timer into the running scene, because actions advance only as
 * tick drives that scene. Durations are split into halves so that both the midway value and the
 * exact end value can be checked.
 */
#include <cmath>
#include <limits>

#include "engine/sprite/ProgressActions.h"
#include "engine/sprite/ProgressTimer.h"
#include "tests/engine/sprite/SpriteTestSupport.h"

namespace engine::test {
namespace {

class ProgressTest : public SpriteTest {
protected:
    ProgressTimer* makeTimer() {
        auto* timer = ProgressTimer::create(Sprite::createWithTexture(makeTexture("ring.png", 80, 60)));
        scene->addChild(timer);
        return timer;
    }
};

TEST_F(ProgressTest, TimerTakesItsSpritesSizeAndDefaults) {
    ProgressTimer* timer = makeTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getContentSize(), Size(80, 60));
    EXPECT_EQ(timer->getDescription(), "ProgressTimer");
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_EQ(timer->getMidpoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(timer->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f);
    // The timer shows the sprite without making it a child, so the sprite has no parent.
    EXPECT_EQ(timer->getSprite()->getParent(), nullptr);

    timer->setType(ProgressTimer::Type::BAR);
    // Each axis is held to the range 0 to 1 on its own: -1 becomes 0 and 2 becomes 1.
    timer->setMidpoint({-1, 2});
    timer->setBarChangeRate({1, 0});
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(1, 0));

    // A timer can be made without a sprite. It then has no size, but it is not null.
    auto* empty = ProgressTimer::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
}

TEST_F(ProgressTest, PercentageIsHeldBetweenZeroAndHundred) {
    ProgressTimer* timer = makeTimer();
    struct Case {
        float set, get;
    };
    // NaN is listed because it compares false with every bound, so a plain range check could let
    // it through. It has to end as 0.
    const Case cases[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {150, 100},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        timer->setPercentage(c.set);
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.get) << c.set;
    }
}

TEST_F(ProgressTest, ProgressToMovesFromWhereTheTimerStands) {
    ProgressTimer* timer = makeTimer();
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(0.3f, 80));
    tick(0.15f);
    // Halfway from 20 to 80: 20 + 60 * 0.5 = 50. Starting from 0 would give 40.
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    tick(0.15f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80.0f);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
    // A negative duration yields no action at all.
    EXPECT_EQ(ProgressTo::create(-1, 50), nullptr);
}

TEST_F(ProgressTest, ProgressFromToAndItsReverse) {
    ProgressTimer* timer = makeTimer();
    auto* down = ProgressFromTo::create(0.2f, 100, 0);
    ASSERT_NE(down, nullptr);
    timer->runAction(down);
    tick(0.1f);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    tick(0.1f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f);

    // Reversed, it runs from 30 to 100. The timer stands at 0 by now, so the end value of 100 also
    // shows that the two ends were swapped.
    timer->runAction(ProgressFromTo::create(0.2f, 100, 30)->reverse());
    tick(0.2f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.0f);

    // On another node it only takes its time.
    auto* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(ProgressTo::create(0.1f, 50));
    tick(0.1f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine::test
