/*
 * Checks the Device and Clock state that the engine keeps for the whole process. Each test starts
 * from the defaults, changes values through the static setters and reads them back through the
 * getters. Time is simulated: the clock moves when a test advances it directly or ticks the
 * director, so exact comparisons hold. Because the state outlives a test, the fixture resets it on
 * both sides of each one.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class DeviceClockTest : public test::EngineTest {
protected:
    // The base fixture is set up first and torn down last, so both resets run while it is in
    // place.
    void SetUp() override {
        EngineTest::SetUp();
        Device::reset();
        Clock::reset();
    }
    void TearDown() override {
        Device::reset();
        Clock::reset();
        EngineTest::TearDown();
    }
};

TEST_F(DeviceClockTest, DeviceValuesAreSettableAndResetRestoresTheDefaults) {
    // The second round repeats the default checks after the reset below, so a value that reset
    // forgets fails there.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Device::getDPI(), 480);
        EXPECT_FALSE(Device::isAstcSupported());
        EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::English);
        EXPECT_EQ(Device::getAppVersion(), "1.0.0");
        EXPECT_EQ(Device::getSafeAreaInsets(), std::nullopt);

        Device::setDPI(320);
        Device::setAstcSupported(true);
        Device::setCurrentLanguage(LanguageType::ChineseTraditional);
        Device::setAppVersion("2.3.4");
        Device::setSafeAreaInsets(std::vector<int>{34, 0, 0, 88});
        EXPECT_EQ(Device::getDPI(), 320);
        EXPECT_TRUE(Device::isAstcSupported());
        // Pins the number behind the enumerator, since the language table below works with plain
        // numbers.
        EXPECT_EQ(static_cast<int>(Device::getCurrentLanguage()), 20);
        EXPECT_EQ(Device::getAppVersion(), "2.3.4");
        EXPECT_EQ(Device::getSafeAreaInsets(), (std::vector<int>{34, 0, 0, 88}));
        Device::reset();
    }
}

TEST_F(DeviceClockTest, NoInsetArrayDiffersFromZeroInsets) {
    EXPECT_FALSE(Device::getSafeAreaInsets().has_value());
    Device::setSafeAreaInsets(std::vector<int>{0, 0, 0, 0});
    auto insets = Device::getSafeAreaInsets();
    ASSERT_TRUE(insets.has_value());
    EXPECT_EQ(*insets, (std::vector<int>{0, 0, 0, 0}));
    // Counts the two reads above, the one without insets included; another read placed before this
    // line would change the number.
    EXPECT_EQ(Device::getSafeAreaInsetQueries(), 2);
    Device::setSafeAreaInsets(std::nullopt);
    EXPECT_FALSE(Device::getSafeAreaInsets().has_value());
}

TEST_F(DeviceClockTest, LanguageCodesAndDirection) {
    struct Case {
        int value;
        const char* code;
    } cases[] = {
        {0, "en"},  {1, "zh"},  {7, "ru"},  {9, "ja"},  {10, ""},     {11, "pt"},  {12, "ar"},
        {18, ""},   {19, ""},   {20, "zh_TW"}, {25, "he"}, {31, "rm"}, {32, "fil"}, {36, "fa"},
        {37, "ur"}, {38, "sk"}, {39, ""},   {-1, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(languageCode(static_cast<LanguageType>(c.value)), c.code) << c.value;

    std::set<int> rightToLeft;
    // Runs past both ends of the codes listed above, so an extra right-to-left value fails as
    // surely as a lost one.
    for (int v = -1; v <= 40; ++v) {
        if (isRightToLeft(static_cast<LanguageType>(v))) rightToLeft.insert(v);
    }
    EXPECT_EQ(rightToLeft, (std::set<int>{12, 25, 36, 37}));
}

TEST_F(DeviceClockTest, ClockMovesOnlyWithAdvance) {
    Clock::setEpoch(1700000000.0);
    EXPECT_EQ(Clock::steadySeconds(), 0.0);
    EXPECT_EQ(Clock::systemMillis(), 1700000000000);
    EXPECT_EQ(Clock::systemSeconds(), Clock::systemSeconds());  // no real time passes in between

    Clock::advance(1.5);
    Clock::advance(-3.0);  // ignored
    EXPECT_DOUBLE_EQ(Clock::steadySeconds(), 1.5);
    EXPECT_DOUBLE_EQ(Clock::systemSeconds(), 1700000001.5);
    EXPECT_EQ(Clock::systemMillis(), 1700000001500);

    Clock::setEpoch(1600000000.123);
    // setEpoch gives the system time as of now, not as of steady zero: the 1.5 seconds already
    // elapsed are not added, or this would read 1600000001623.
    EXPECT_EQ(Clock::systemMillis(), 1600000000123);
    EXPECT_DOUBLE_EQ(Clock::steadySeconds(), 1.5);  // the epoch moves system time only

    Clock::reset();
    EXPECT_EQ(Clock::steadySeconds(), 0.0);
}

TEST_F(DeviceClockTest, DirectorTicksMoveTheClock) {
    Clock::setEpoch(1000.0);
    // The clock moves by the first argument: 0.5 in all, not 0.75 with the second added.
    tick(0.5f, 0.25f);
    EXPECT_DOUBLE_EQ(Clock::steadySeconds(), 0.5);
    EXPECT_DOUBLE_EQ(Clock::systemSeconds(), 1000.5);
    tick(0);
    EXPECT_DOUBLE_EQ(Clock::steadySeconds(), 0.5);
}

}  // namespace
}  // namespace engine
