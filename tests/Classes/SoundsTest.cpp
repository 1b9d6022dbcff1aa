// The sound facade: effects by type with their files and ids, and the background music that the
// music setting starts and stops.
#include <vector>

#include "Classes/Settings.h"
#include "Classes/Sounds.h"
#include "engine/audio/AudioEngine.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioEngine;

class SoundsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioEngine::clearCalls();
    }
};

TEST_F(SoundsTest, BackgroundMusicStartsOnceAndStopsByItsId) {
    Sounds::playBackgroundMusic();
    Sounds::playBackgroundMusic();
    ASSERT_EQ(AudioEngine::getCalls().size(), 1u);
    AudioEngine::Call play = AudioEngine::getCalls()[0];
    EXPECT_EQ(play.path, "sfx/bg.mp3");
    EXPECT_TRUE(play.loop);
    EXPECT_TRUE(Sounds::isBackgroundMusicPlaying());

    Settings::setMusicOn(false);
    EXPECT_FALSE(Sounds::isBackgroundMusicPlaying());
    ASSERT_EQ(AudioEngine::getCalls().size(), 2u);
    EXPECT_EQ(AudioEngine::getCalls()[1].kind, AudioEngine::CallKind::Stop);
    EXPECT_EQ(AudioEngine::getCalls()[1].id, play.id);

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
        {Sounds::kSfxCoinShow, "sfx/coin_show.mp3"},
        {Sounds::kSfxCoinCollect, "sfx/coin_collect.mp3"},
    };
    for (const Case& c : cases) {
        AudioEngine::clearCalls();
        Sounds::playEffect(c.type, false);
        std::vector<AudioEngine::Call> calls = AudioEngine::getCalls();
        ASSERT_EQ(calls.size(), 1u);
        const AudioEngine::Call& call = calls[0];
        EXPECT_EQ(call.path, c.path);
        EXPECT_FALSE(call.loop);
        EXPECT_FLOAT_EQ(call.volume, 1.0f);
        EXPECT_EQ(Sounds::lastEffectId(c.type), call.id);
    }
    AudioEngine::clearCalls();
    Sounds::playEffect(static_cast<Sounds::EffectType>(3), false);
    EXPECT_TRUE(AudioEngine::getCalls().empty());
}

}  // namespace
