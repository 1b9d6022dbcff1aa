/*
 * Checks a row of heart sprites that shows a hit point count: its layout, the shake and picture
 * change when a heart is lost, and the count set directly. A heart's state is read from the
 * resource name of its sprite, so the tests see the picture on show and not just the stored
 * number.
 */
#include <string>

#include <gtest/gtest.h>

#include "Melvo/Classes/zkui/widget/HpWidget.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::test::EngineTest;
using zkui::HpWidget;

const char* const kIcon = "zkui/widget/heart";

bool showsOn(const engine::Sprite* heart) {
    return heart->getResourceName().find("heart_on.png") != std::string::npos;
}

int heartsOn(const HpWidget* hp) {
    int on = 0;
    for (const engine::Sprite* heart : hp->getHpSprites()) on += showsOn(heart) ? 1 : 0;
    return on;
}

class HpWidgetTest : public EngineTest {
protected:
    HpWidget* makeHp(int max) { return kavren::make<HpWidget>(runScene(), std::string(kIcon), max); }
};

TEST_F(HpWidgetTest, LaysOutHeartsEightApart) {
    HpWidget* hp = makeHp(5);
    ASSERT_NE(hp, nullptr);
    ASSERT_EQ(hp->getHpSprites().size(), 5u);
    // Five hearts of 40 and four gaps of 8 make a width of 232. Heart i is centred at (i + 0.5) *
    // 40 + 8 * i, so heart 0 is at 20 and heart 4 at 180 + 32 = 212.
    EXPECT_EQ(hp->getContentSize(), engine::Size(5 * 40 + 4 * 8, 36));
    EXPECT_EQ(hp->getHpSprites()[0]->getPosition(), engine::Vec2(20, 18));
    EXPECT_EQ(hp->getHpSprites()[4]->getPosition(), engine::Vec2(4.5f * 40 + 32, 18));
    EXPECT_EQ(heartsOn(hp), 5);
    EXPECT_EQ(hp->getCurrentHp(), 5);
}

TEST_F(HpWidgetTest, LostHeartsShakeThenTurnOff) {
    HpWidget* hp = makeHp(5);
    ASSERT_NE(hp, nullptr);
    const engine::Vec2 home = hp->getHpSprites()[4]->getPosition();
    hp->loseHp();
    // The count drops at once, but the picture waits for the shake: at 0.1 s the heart is
    // displaced and still on, at 0.6 s it is back home and off.
    EXPECT_EQ(hp->getCurrentHp(), 4);
    tick(0.1f);
    EXPECT_NE(hp->getHpSprites()[4]->getPosition(), home);
    EXPECT_TRUE(showsOn(hp->getHpSprites()[4]));
    tick(0.5f);
    EXPECT_EQ(hp->getHpSprites()[4]->getPosition(), home);
    EXPECT_FALSE(showsOn(hp->getHpSprites()[4]));

    // Two losses with no time between them must each turn off their own heart, taking 4 to 2 and
    // leaving indexes 0 and 1 on.
    hp->loseHp();
    hp->loseHp();
    tick(0.6f);
    EXPECT_EQ(heartsOn(hp), 2);
    EXPECT_TRUE(showsOn(hp->getHpSprites()[1]));
    EXPECT_FALSE(showsOn(hp->getHpSprites()[2]));
}

TEST_F(HpWidgetTest, NoHeartLeftChangesNothing) {
    HpWidget* hp = makeHp(2);
    ASSERT_NE(hp, nullptr);
    hp->setCurrentHp(0);
    EXPECT_EQ(heartsOn(hp), 0);
    hp->loseHp();
    tick(0.6f);
    EXPECT_EQ(hp->getCurrentHp(), 0);
    // At zero there is no heart left to shake, so no action may start and the count must not fall
    // to -1.
    EXPECT_EQ(hp->getHpSprites()[0]->getNumberOfRunningActions(), 0u);
}

TEST_F(HpWidgetTest, SetCurrentHpPicksEachPicture) {
    HpWidget* hp = makeHp(4);
    ASSERT_NE(hp, nullptr);
    hp->setCurrentHp(1);
    EXPECT_EQ(heartsOn(hp), 1);
    EXPECT_TRUE(showsOn(hp->getHpSprites()[0]));
    hp->setCurrentHp(4);
    EXPECT_EQ(heartsOn(hp), 4);
}

TEST_F(HpWidgetTest, ZeroHeartsMakesAnEmptyWidget) {
    HpWidget* hp = makeHp(0);
    ASSERT_NE(hp, nullptr);
    EXPECT_TRUE(hp->getHpSprites().empty());
    EXPECT_EQ(hp->getContentSize(), engine::Size(0, 0));
    // With no sprites, neither call may index into the empty list. The count is still stored as
    // given, 3, though the maximum is 0.
    hp->loseHp();
    hp->setCurrentHp(3);
    EXPECT_EQ(hp->getCurrentHp(), 3);
}

}  // namespace
