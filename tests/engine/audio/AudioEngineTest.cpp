/*
 * Plays, stops and pauses sounds through the static AudioEngine and checks two views of the
 * result: the call log from getCalls() and the state from getState(). Both real sounds are small
 * files that the fixture writes, so a play of an existing path can be compared with one of a
 * missing path. The call log is static and outlives a test, so SetUp empties it last.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

using Call = AudioEngine::Call;
using Kind = AudioEngine::CallKind;
using State = AudioEngine::State;

class AudioEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        click = writeSound("click.mp3");
        music = writeSound("bg.mp3");
        AudioEngine::clearCalls();
    }

    // The stream is a temporary, so the file is flushed and closed when its statement ends, before
    // the engine can see the path. The content cannot be played as audio; the tests only need the
    // file to be there.
    std::string writeSound(const std::string& name) {
        std::string path = writablePath() + name;
        std::ofstream(path, std::ios::binary) << "ID3 not really audio";
        return path;
    }

    std::string click;
    std::string music;
};

TEST_F(AudioEngineTest, RecordsEveryCallWithItsId) {
    const std::string missing = writablePath() + "missing.mp3";
    AudioEngine::preload(click);
    int clickId = AudioEngine::play2d(click);
    int musicId = AudioEngine::play2d(music, true, 0.5f);
    int missingId = AudioEngine::play2d(missing);
    AudioEngine::stop(clickId);
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    AudioEngine::stopAll();

    EXPECT_EQ((std::set<int>{clickId, musicId, missingId}).size(), 3u) << "every play gets its own id";
    // Calls that concern no single sound carry id -1. The play of the missing file is logged with
    // an id of its own, and only its last field tells that it failed.
    const std::vector<Call> expected = {
        {Kind::Preload, click, false, 0, -1, true},
        {Kind::Play, click, false, 1.0f, clickId, true},
        {Kind::Play, music, true, 0.5f, musicId, true},
        {Kind::Play, missing, false, 1.0f, missingId, false},
        {Kind::Stop, "", false, 0, clickId, true},
        {Kind::PauseAll, "", false, 0, -1, true},
        {Kind::ResumeAll, "", false, 0, -1, true},
        {Kind::StopAll, "", false, 0, -1, true},
    };
    EXPECT_EQ(AudioEngine::getCalls(), expected);

    AudioEngine::clearCalls();
    EXPECT_TRUE(AudioEngine::getCalls().empty());
    // Clearing must not restart the ids: a reused one would leave the set with 3 entries instead
    // of 4.
    int next = AudioEngine::play2d(click);
    EXPECT_EQ((std::set<int>{clickId, musicId, missingId, next}).size(), 4u) << "ids stay unique after a clear";
}

TEST_F(AudioEngineTest, LoopingSoundPlaysUntilStoppedAndFollowsPauseAndResume) {
    int musicId = AudioEngine::play2d(music, true);
    int clickId = AudioEngine::play2d(click);
    // Looping is requested here so that Stopped can only come from the missing file, not from the
    // one-shot rule.
    int missingId = AudioEngine::play2d(writablePath() + "missing.mp3", true);
    EXPECT_EQ(AudioEngine::getState(musicId), State::Playing);
    EXPECT_EQ(AudioEngine::getState(clickId), State::Stopped) << "a one-shot sound is over at once";
    EXPECT_EQ(AudioEngine::getState(missingId), State::Stopped);

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(musicId), State::Paused);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(musicId), State::Playing);
    AudioEngine::stop(musicId);
    EXPECT_EQ(AudioEngine::getState(musicId), State::Stopped);

    int again = AudioEngine::play2d(music, true);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(again), State::Stopped);
}

}  // namespace
}  // namespace engine::test
