// What the host prints under a step: the analytics events, sounds and vibrations since the last
// look, each once, starting after what was recorded before the log began.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Settings.h"
#include "Classes/Sounds.h"
#include "Classes/Stats.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/JavaCalls.h"
#include "host/DeviceLog.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

using DeviceLogTest = EngineTest;

TEST_F(DeviceLogTest, PrintsEventsSoundsAndVibrationsOnceEach) {
    Sounds::playEffect(Sounds::kSfxWrong);  // before the log: not printed
    // The same effect plays on both sides of this construction, so the single wrong.mp3 line
    // expected below shows that the log starts counting here.
    host::DeviceLog log;
    Stats::onEvent("No_internet_show");
    Sounds::playEffect(Sounds::kSfxWrong);
    Sounds::vibrate();
    Sounds::playBackgroundMusic();
    Sounds::onEnterBackground();
    // Lines come grouped by kind, not in call order: events, then sounds, then vibrations. The
    // vibration was asked for before the music started, yet it is printed last.
    EXPECT_EQ(log.takeNew(), (std::vector<std::string>{
                                 "event No_internet_show",
                                 "sound play sfx/wrong.mp3",
                                 "sound play sfx/bg.mp3 looping",
                                 "sound pause all",
                                 "vibration 80 ms at 150",
                             }));
    EXPECT_TRUE(log.takeNew().empty());

    // Two calls follow but one line is expected: the stop is printed, the vibration is not.
    Settings::set(Settings::kVibrateOn, false);
    Sounds::vibrate();
    Sounds::stopEffect(Sounds::kSfxWrong);
    ASSERT_EQ(log.takeNew().size(), 1u) << "a switched-off vibration leaves the device silent";
}

// The common parameters ride along on every event: printed once when they change, not on each.
TEST_F(DeviceLogTest, CommonParametersGetALineWhenTheyChangeAndLeaveTheEvents) {
    host::DeviceLog log;
    Stats::onEvent("Before", {{"x", 1}});
    Stats::addCommonParameters({{"evt_state", 1}, {"coll_state", 0}});
    // This event passes its own evt_state of 5 while the common value is 1. The key is still left
    // out of its printed line, so a differing value does not show there.
    Stats::onEvent("Own", {{"x", 2}, {"evt_state", 5}});
    Stats::onEvent("Plain");
    // The common parameters' line leads the batch, even though Before was sent ahead of their
    // being added.
    EXPECT_EQ(log.takeNew(), (std::vector<std::string>{
                                 "common parameters {\"coll_state\":0,\"evt_state\":1}",
                                 "event Before {\"x\":1}",
                                 "event Own {\"x\":2}",
                                 "event Plain",
                             }));
    Stats::onEvent("Again", {{"y", true}});
    EXPECT_EQ(log.takeNew(), std::vector<std::string>{"event Again {\"y\":true}"});
    Stats::clearCommonParameters({"evt_state", "coll_state"});
    // With evt_state no longer common, the same key now stays in the event's printed line.
    Stats::onEvent("After", {{"evt_state", 1}});
    EXPECT_EQ(log.takeNew(), (std::vector<std::string>{"common parameters none", "event After {\"evt_state\":1}"}));
}

TEST_F(DeviceLogTest, ARecordClearedElsewhereStartsAgain) {
    host::DeviceLog log;
    Sounds::playEffect(Sounds::kSfxClick);
    Sounds::playEffect(Sounds::kSfxClick);
    // The two clicks were never taken, so emptying the records drops them for good. The sound
    // played afterwards must still come out, as the one line.
    AudioEngine::clearCalls();
    JavaCalls::clearCalls();
    Sounds::playEffect(Sounds::kSfxCoinShow);
    EXPECT_EQ(log.takeNew(), std::vector<std::string>{"sound play sfx/coin_show.mp3"});
}

}  // namespace
}  // namespace engine::test
