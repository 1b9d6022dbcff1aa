/*
 * Drives a countdown widget on the test engine's time and checks its text, its clock animation and
 * its layout. The fixture sets the epoch and then makes the widget in a running scene, so its
 * tests start from the same second. A test sets the remaining seconds, advances time with tick and
 * reads the outcome back through the small accessors.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Melvo/Classes/zkui/widget/CountdownClock.h"
#include "engine/label/Label.h"
#include "engine/platform/Clock.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/SkeletonData.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "framework/utils/TimeUtils.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::test::EngineTest;
using nlohmann::json;
using zkui::CountdownClock;

class CountdownClockTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Clock::setEpoch(1'700'000'000);
        _clock = kavren::make<CountdownClock>(runScene(), json{{"bg", "zkui/widget/pill.png"}, {"bgRect", "10,10,10,10"}});
        ASSERT_NE(_clock, nullptr);
    }
    std::string text() const { return _clock->getLabel()->getString(); }
    // Reads animation track 1. The result is null when nothing plays there, which is why
    // animation() tests it before asking for a name.
    const engine::spine::TrackEntry* track() const { return _clock->getClock()->getSkeleton()->getCurrent(1); }
    std::string animation() const { return track() ? track()->getAnimation()->getName() : ""; }

    CountdownClock* _clock = nullptr;
};

TEST_F(CountdownClockTest, LoopsTheClockAndCountsDownEverySecond) {
    EXPECT_EQ(animation(), "clock_loop");
    EXPECT_TRUE(track()->getLoop());
    _clock->setLeftSeconds(65);
    EXPECT_EQ(text(), kavren::formatDuration(65));
    // 0.9 s is short of a full second and the next 0.2 s makes 1.1 s, so the step from 65 to 64
    // has to fall between the two checks.
    tick(0.9f);
    EXPECT_EQ(text(), kavren::formatDuration(65));
    tick(0.2f);
    EXPECT_EQ(text(), kavren::formatDuration(64));
    // Guards the checks above: if both durations were formatted to the same string, they would
    // pass without any countdown.
    EXPECT_NE(text(), kavren::formatDuration(65));
}

TEST_F(CountdownClockTest, FinishesOnceTheEndTimePassesAndStays) {
    _clock->setLeftSeconds(3);
    tick(3.2f, 0.1f);
    EXPECT_EQ(text(), kavren::L_STR("Finished"));
    EXPECT_EQ(animation(), "clock_stop");
    EXPECT_FALSE(track()->getLoop());
    tick(2.0f, 0.1f);
    EXPECT_EQ(text(), kavren::L_STR("Finished"));
}

TEST_F(CountdownClockTest, ZeroSecondsFinishesAtOnce) {
    _clock->setLeftSeconds(0);
    EXPECT_EQ(text(), kavren::L_STR("Finished"));
    EXPECT_EQ(animation(), "clock_stop");
}

TEST_F(CountdownClockTest, SizesItselfAroundTheText) {
    _clock->setLeftSeconds(3600 * 5);
    float w = _clock->getLabel()->getContentSize().width;
    ASSERT_GT(w, 0);
    // With the label centred on its position, the text runs from 40 to w + 40. That leaves 40 on
    // the left, where the clock sits at x 0, and 20 on the right; 28 is half the height.
    EXPECT_EQ(_clock->getContentSize(), engine::Size(w + 60, 56));
    ASSERT_NE(_clock->getBackground(), nullptr);
    EXPECT_EQ(_clock->getBackground()->getContentSize(), engine::Size(w + 60, 56));
    EXPECT_EQ(_clock->getBackground()->getPosition(), engine::Vec2((w + 60) / 2, 28));
    EXPECT_EQ(_clock->getLabel()->getPosition(), engine::Vec2(w / 2 + 40, 28));
    EXPECT_EQ(_clock->getClock()->getPosition(), engine::Vec2(0, 28));
}

TEST_F(CountdownClockTest, CountsOnlyInTheRunningScene) {
    // This clock is never added to a scene, so the RefPtr is what keeps it alive, and its text
    // must stand still while time passes.
    engine::RefPtr<CountdownClock> loose(kavren::create<CountdownClock>(json::object()));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getBackground(), nullptr);
    loose->setLeftSeconds(10);
    const std::string before = loose->getLabel()->getString();
    tick(2.0f);
    EXPECT_EQ(loose->getLabel()->getString(), before);
}

}  // namespace
