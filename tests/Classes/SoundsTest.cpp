// The sound facade on the audio engine's call record: effects by type with their files and ids,
// the settings read at each use, the preload set, the music track and its playing flag through
// pause and resume, and the vibration as a Java call.
#include <string>
#include <vector>

#include "Classes/Settings.h"
#include "Classes/Sounds.h"
#include "bridge/Melvo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/JavaCalls.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioEngine;
using Kind = AudioEngine::CallKind;

// Exercises the static sound functions and checks what they did through the audio engine's record
// of calls, so the tests judge by file, id, order and number of calls. Effects keep one id per
// type for a later stop, and the music keeps its path, its id and a playing flag. The settings
// decide whether a play reaches the engine at all. Tests clear the record right before the step
// they measure, because preparing a state leaves calls behind as well.
class SoundsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base setup, so calls made during it are not counted against a test.
        AudioEngine::clearCalls();
        engine::JavaCalls::clearCalls();
    }

    // Keeps the order of the record, so front is the earliest and back the latest call of that
    // kind.
    static std::vector<AudioEngine::Call> callsOf(Kind kind) {
        std::vector<AudioEngine::Call> found;
        for (const AudioEngine::Call& call : AudioEngine::getCalls())
            if (call.kind == kind) found.push_back(call);
        return found;
    }
};

TEST_F(SoundsTest, BackgroundMusicStartsOnceAndStopsByItsId) {
    Sounds::playBackgroundMusic();
    Sounds::playBackgroundMusic();
    ASSERT_EQ(AudioEngine::getCalls().size(), 1u);
    // A copy, so that its id can still be compared after later calls have been added to the
    // record.
    AudioEngine::Call play = AudioEngine::getCalls()[0];
    EXPECT_EQ(play.path, "sfx/bg.mp3");
    EXPECT_TRUE(play.loop);
    EXPECT_TRUE(Sounds::isBackgroundMusicPlaying());

    // setMusicOn stores the setting and also stops or starts the track. Settings::set with
    // kMusicOn only stores it, which other tests use to change the setting behind a running track.
    Settings::setMusicOn(false);
    EXPECT_FALSE(Sounds::isBackgroundMusicPlaying());
    ASSERT_EQ(AudioEngine::getCalls().size(), 2u);
    EXPECT_EQ(AudioEngine::getCalls()[1].kind, AudioEngine::CallKind::Stop);
    EXPECT_EQ(AudioEngine::getCalls()[1].id, play.id);

    // With the music off a play request is dropped, so the count stays at 2. It is switching the
    // setting on again that brings the track back.
    Sounds::playBackgroundMusic();
    EXPECT_EQ(AudioEngine::getCalls().size(), 2u);
    Settings::setMusicOn(true);
    EXPECT_TRUE(Sounds::isBackgroundMusicPlaying());
}

TEST_F(SoundsTest, EffectsPlayTheirFilesAndRememberTheirIds) {
    struct Case {
        Sounds::EffectType type;
        const char* path;
    } cases[] = {
        {Sounds::kSfxClick, "sfx/click.mp3"},
        {Sounds::kSfxWrong, "sfx/wrong.mp3"},
        {Sounds::kSfxGameCorrect, "sfx/game_correct.mp3"},
        {Sounds::kSfxCoinShow, "sfx/coin_show.mp3"},
        {Sounds::kSfxCoinCollect, "sfx/coin_collect.mp3"},
        {Sounds::kSfxGameDoneProgress, "sfx/game_done_progress.mp3"},
        {Sounds::kSfxLevelGift, "sfx/level_gift.mp3"},
        {Sounds::kSfxStageCorrect, "sfx/stage_correct.mp3"},
        {Sounds::kSfxPuppyBark, "sfx/puppy_bark.mp3"},
        {Sounds::kSfxCoinCrash, "sfx/coin_crash.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared per row, so the only entry is the play of this row's type.
        AudioEngine::clearCalls();
        Sounds::playEffect(c.type, false);
        std::vector<AudioEngine::Call> calls = AudioEngine::getCalls();
        ASSERT_EQ(calls.size(), 1u);
        const AudioEngine::Call& call = calls[0];
        EXPECT_EQ(call.path, c.path);
        EXPECT_TRUE(call.fileFound) << "the placeholder asset exists";
        EXPECT_FALSE(call.loop);
        EXPECT_FLOAT_EQ(call.volume, 1.0f);
        EXPECT_EQ(Sounds::lastEffectId(c.type), call.id);
    }
}

TEST_F(SoundsTest, EveryEffectHasItsOwnExistingFile) {
    std::vector<std::string> paths;
    for (int type = 0; type < Sounds::kEffectCount; ++type) {
        std::string path = Sounds::effectPath(static_cast<Sounds::EffectType>(type));
        ASSERT_TRUE(path.starts_with("sfx/") && path.ends_with(".mp3")) << type;
        // Compares with all earlier paths and not just the previous one, so two types that share a
        // file are caught wherever they stand in the table.
        for (const std::string& earlier : paths) EXPECT_NE(path, earlier);
        paths.push_back(path);
        Sounds::playEffect(static_cast<Sounds::EffectType>(type));
    }
    for (const AudioEngine::Call& call : AudioEngine::getCalls()) EXPECT_TRUE(call.fileFound) << call.path;
    AudioEngine::clearCalls();
    // Setting the path that is already current plays nothing, so the track goes to another path
    // and back to force a play of the default file. That makes the last play the one to look at.
    Sounds::setBackgroundMusic("sfx/other.mp3");
    Sounds::setBackgroundMusic(Sounds::kBackgroundMusicPath);
    ASSERT_FALSE(callsOf(Kind::Play).empty());
    EXPECT_TRUE(callsOf(Kind::Play).back().fileFound) << "sfx/bg.mp3 exists";
}

TEST_F(SoundsTest, ValuesOutsideTheTableDoNothing) {
    // One value below the table and two beyond it, so the type has to be checked at both ends
    // before it is used as an index. The answer for the id is the same -1 as for an effect with no
    // kept id.
    for (int value : {-1, 41, 1000}) {
        SCOPED_TRACE(value);
        auto type = static_cast<Sounds::EffectType>(value);
        Sounds::playEffect(type, false);
        Sounds::stopEffect(type);
        EXPECT_TRUE(AudioEngine::getCalls().empty());
        EXPECT_EQ(Sounds::lastEffectId(type), -1);
        EXPECT_EQ(Sounds::effectPath(type), "");
    }
}

TEST_F(SoundsTest, SoundOffKeepsTheEarlierIdForStop) {
    Sounds::playEffect(Sounds::kSfxWrong);
    int first = Sounds::lastEffectId(Sounds::kSfxWrong);
    // The effect may still be sounding when the setting goes off. A dropped play must therefore
    // leave the earlier id in place, or stopEffect could no longer reach that sound.
    Settings::set(Settings::kSoundOn, false);
    Sounds::playEffect(Sounds::kSfxWrong);
    EXPECT_EQ(callsOf(Kind::Play).size(), 1u);
    EXPECT_EQ(Sounds::lastEffectId(Sounds::kSfxWrong), first);

    Sounds::stopEffect(Sounds::kSfxWrong);
    ASSERT_EQ(callsOf(Kind::Stop).size(), 1u);
    EXPECT_EQ(callsOf(Kind::Stop)[0].id, first);
    // Stopping gives the id up, which is what keeps a second stop from reaching the engine.
    EXPECT_EQ(Sounds::lastEffectId(Sounds::kSfxWrong), -1);

    Settings::set(Settings::kSoundOn, true);
    Sounds::playEffect(Sounds::kSfxWrong);
    EXPECT_EQ(callsOf(Kind::Play).size(), 2u) << "the setting is read at each play";
}

TEST_F(SoundsTest, StopWithoutAKeptIdCallsNothing) {
    // Covers both ways to have no id: never played, and already stopped. The three stops in this
    // test lead to a single engine call, the one that follows the play.
    Sounds::stopEffect(Sounds::kSfxChestOpen);
    EXPECT_TRUE(AudioEngine::getCalls().empty());
    Sounds::playEffect(Sounds::kSfxChestOpen);
    Sounds::stopEffect(Sounds::kSfxChestOpen);
    Sounds::stopEffect(Sounds::kSfxChestOpen);
    EXPECT_EQ(callsOf(Kind::Stop).size(), 1u);
}

TEST_F(SoundsTest, OverlappingPlaysKeepOnlyTheNewestId) {
    Sounds::playEffect(Sounds::kSfxCoinShine);
    Sounds::playEffect(Sounds::kSfxCoinShine);
    auto plays = callsOf(Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NE(plays[0].id, plays[1].id);
    // Only the second sound is stopped. The first one's id was overwritten by the second play, so
    // it can no longer be stopped through its type.
    Sounds::stopEffect(Sounds::kSfxCoinShine);
    ASSERT_EQ(callsOf(Kind::Stop).size(), 1u);
    EXPECT_EQ(callsOf(Kind::Stop)[0].id, plays[1].id);
}

TEST_F(SoundsTest, PreloadTakesTheNineteenMarkedFilesInTableOrder) {
    Sounds::preloadEffects();
    std::vector<std::string> expected;
    // Types 0 to 12 are 13 files and 22 to 27 another 6, together 19. A type inserted into the
    // table before 28 shifts these ranges, and they have to be changed along with it.
    for (int type = 0; type < Sounds::kEffectCount; ++type)
        if (type <= 12 || (type >= 22 && type <= 27)) expected.push_back(Sounds::effectPath(static_cast<Sounds::EffectType>(type)));
    std::vector<std::string> preloaded;
    for (const AudioEngine::Call& call : callsOf(Kind::Preload)) preloaded.push_back(call.path);
    EXPECT_EQ(preloaded.size(), 19u);
    EXPECT_EQ(preloaded, expected);
    // The total equals the number of preloads, so preloading plays or stops nothing on the side.
    EXPECT_EQ(AudioEngine::getCalls().size(), 19u);
    EXPECT_TRUE(Sounds::isPreloaded(Sounds::kSfxLightShow));
    EXPECT_FALSE(Sounds::isPreloaded(Sounds::kSfxChestOpen));
    EXPECT_FALSE(Sounds::isPreloaded(Sounds::kSfxSpecialPopup));
}

TEST_F(SoundsTest, ChangingTheTrack) {
    struct Case {
        const char* name;
        bool musicOn;
        bool playingBefore;
        const char* path;
        int stops, plays;
        bool playingAfter;
    } cases[] = {
        {"same path while playing", true, true, "sfx/bg.mp3", 0, 0, true},
        {"same path, music off", false, false, "sfx/bg.mp3", 0, 0, false},
        {"same path, stopped", true, false, "sfx/bg.mp3", 0, 0, false},
        {"new path while playing", true, true, "sfx/special.mp3", 1, 1, true},
        {"new path, stopped, music on", true, false, "sfx/special.mp3", 0, 1, true},
        {"new path, music switched off while playing", false, true, "sfx/special.mp3", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switched on first, since the previous row may have left the music off and
        // playBackgroundMusic would then do nothing.
        Settings::set(Settings::kMusicOn, true);
        // May itself start the track when the previous row ended on another path, so a row that
        // wants silence has to stop the music explicitly afterwards.
        Sounds::setBackgroundMusic(Sounds::kBackgroundMusicPath);
        if (c.playingBefore) Sounds::playBackgroundMusic();
        else Sounds::stopBackgroundMusic();
        // Only stores the value and leaves a running track alone. That makes the last row
        // possible: the old track still plays and is stopped once, but with the music off the new
        // one is not started.
        Settings::set(Settings::kMusicOn, c.musicOn);
        AudioEngine::clearCalls();

        // A new path starts playing with the music on even if nothing played before, whereas the
        // same path never touches the engine.
        Sounds::setBackgroundMusic(c.path);
        EXPECT_EQ(Sounds::getBackgroundMusic(), c.path);
        EXPECT_EQ(static_cast<int>(callsOf(Kind::Stop).size()), c.stops);
        auto plays = callsOf(Kind::Play);
        ASSERT_EQ(static_cast<int>(plays.size()), c.plays);
        if (!plays.empty()) {
            EXPECT_EQ(plays[0].path, c.path);
            EXPECT_TRUE(plays[0].loop);
        }
        EXPECT_EQ(Sounds::isBackgroundMusicPlaying(), c.playingAfter);
    }
}

TEST_F(SoundsTest, TheNewTrackIsWhatPlayStartsAndStopStopsIt) {
    Settings::set(Settings::kMusicOn, false);
    // With the music off the path is only remembered, and switching the music on then starts this
    // track instead of the default one.
    Sounds::setBackgroundMusic("sfx/level.mp3");
    EXPECT_TRUE(AudioEngine::getCalls().empty());
    Settings::setMusicOn(true);
    auto plays = callsOf(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "sfx/level.mp3");
    Sounds::stopBackgroundMusic();
    ASSERT_EQ(callsOf(Kind::Stop).size(), 1u);
    EXPECT_EQ(callsOf(Kind::Stop)[0].id, plays[0].id);
}

TEST_F(SoundsTest, PauseAndResumeKeepThePlayingFlag) {
    Sounds::playBackgroundMusic();
    int id = callsOf(Kind::Play).at(0).id;
    struct Step {
        void (*act)();
        Kind call;
        AudioEngine::State state;
    } steps[] = {
        {&Sounds::onEnterBackground, Kind::PauseAll, AudioEngine::State::Paused},
        {&Sounds::onEnterForeground, Kind::ResumeAll, AudioEngine::State::Playing},
        {&Sounds::pauseMusic, Kind::PauseAll, AudioEngine::State::Paused},
        {&Sounds::resumeMusic, Kind::ResumeAll, AudioEngine::State::Playing},
    };
    // The steps depend on their order, as each resume undoes the pause before it. Pausing the
    // music goes through PauseAll just like entering the background, so it is not limited to the
    // track.
    for (const Step& step : steps) {
        AudioEngine::clearCalls();
        step.act();
        ASSERT_EQ(AudioEngine::getCalls().size(), 1u);
        EXPECT_EQ(AudioEngine::getCalls()[0].kind, step.call);
        EXPECT_EQ(AudioEngine::getState(id), step.state);
        EXPECT_TRUE(Sounds::isBackgroundMusicPlaying());
    }
    Sounds::onEnterBackground();
    AudioEngine::clearCalls();
    // Because the flag survives the pause, a play request is taken for a repeat and dropped. Only
    // a resume makes a paused track sound again.
    Sounds::playBackgroundMusic();
    EXPECT_TRUE(AudioEngine::getCalls().empty()) << "a paused track still counts as playing";
}

TEST_F(SoundsTest, VibrateIsOneJavaCallWhileTheSettingIsOn) {
    Sounds::vibrate();
    auto calls = engine::JavaCalls::getCalls(melvo::kMelvoClass, "vibrateOneShot");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 2u);
    // The two arguments have different Java types, a long and an int, and are read back as such.
    EXPECT_EQ(engine::java_detail::fromJava<int64_t>(calls[0].args[0]), 80);
    EXPECT_EQ(engine::java_detail::fromJava<int>(calls[0].args[1]), 150);

    Settings::set(Settings::kVibrateOn, false);
    Sounds::vibrate();
    // The Java record is not cleared within this test, so the counts add up: still 1 while the
    // setting is off, then 2 after it is on again.
    EXPECT_EQ(engine::JavaCalls::getCalls(melvo::kMelvoClass, "vibrateOneShot").size(), 1u);
    Settings::set(Settings::kVibrateOn, true);
    Sounds::vibrate();
    EXPECT_EQ(engine::JavaCalls::getCalls(melvo::kMelvoClass, "vibrateOneShot").size(), 2u);
    EXPECT_TRUE(AudioEngine::getCalls().empty());
}

}  // namespace
