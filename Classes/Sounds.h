#pragma once
// The game's one sound facade: 41 short effects by type, the looping background music and the
// short vibration of a wrong tap, each gated by its setting ("sound", "music", "vibrate"; all
// default on) read at the moment of use, so a switch takes effect on the next sound. Effects play
// through the engine's audio engine, the vibration through the app's Java side. Never
// constructed; its state (last id per effect, the music track and whether this facade plays it)
// lives for the process. Pausing and resuming all sounds leave the playing flag alone, so a paused
// track still counts as playing. A value outside 0-40 is no effect: playing or stopping it does
// nothing. Installs its music functions into Settings::music() when the library loads, so the
// music switch starts and stops the music. Main thread only.
#include <string>

class Sounds {
public:
    // Each named after its file: kSfxClick plays "sfx/click.mp3".
    enum EffectType : int {
        kSfxClick = 0,
        kSfxWrong = 1,
        kSfxGameFail = 2,
        kSfxGameCorrect = 3,
        kSfxGameCorrectFooter = 4,
        kSfxMagnifyUse = 5,
        kSfxCoinShow = 6,
        kSfxCoinShine = 7,
        kSfxCoinCollect = 8,
        kSfxWinFirework = 9,
        kSfxSweepLight = 10,
        kSfxGameDone = 11,
        kSfxGameDoneProgress = 12,
        kSfxChestOpen = 13,
        kSfxChestNextRound = 14,
        kSfxGiftboxOpen = 15,
        kSfxNextStagePrompt = 16,
        kSfxNextStageShow = 17,
        kSfxLevelStar = 18,
        kSfxLevelStarCollect = 19,
        kSfxGiftboxFinish = 20,
        kSfxLevelGift = 21,
        kSfxStageCorrect = 22,
        kSfxLifeRecover = 23,
        kSfxLifeShine = 24,
        kSfxTutorialJump = 25,
        kSfxLevelClear = 26,
        kSfxLightShow = 27,
        kSfxSpecialPopup = 28,
        kSfxSpecialDog = 29,
        kSfxPuppyBark = 30,
        kSfxPieceCollect = 31,
        kSfxChallengeGiftShow = 32,
        kSfxPieceComplete = 33,
        kSfxCardCollect = 34,
        kSfxBadgeShow = 35,
        kSfxPromotionPop = 36,
        kSfxMedalShow = 37,
        kSfxMedalCollect = 38,
        kSfxEventDone = 39,
        kSfxCoinCrash = 40,
    };
    static constexpr int kEffectCount = 41;

    static constexpr const char* kBackgroundMusicPath = "sfx/bg.mp3";
    static constexpr int kVibrateMilliseconds = 80;
    static constexpr int kVibrateAmplitude = 150;

    // Preloads the 19 effects marked for it (0-12 and 22-27), in table order; the others load on
    // their first play. Called once at launch.
    static void preloadEffects();
    // With "sound" on: plays the effect's file at volume 1 and keeps the new id as its last one.
    // With "sound" off nothing changes, the kept id included.
    static void playEffect(EffectType type, bool loop = false);
    // Stops the effect's last kept id and forgets it; nothing when none is kept.
    static void stopEffect(EffectType type);
    // With "vibrate" on: one vibration of 80 ms at amplitude 150 through the Java side.
    static void vibrate();

    static const std::string& getBackgroundMusic();
    // A path equal to the current track does nothing. Otherwise it becomes the track; a playing
    // old track is stopped, and the new one starts when "music" is on.
    static void setBackgroundMusic(const std::string& path);
    // With "music" on and nothing playing: starts the track looping at volume 1.
    static void playBackgroundMusic();
    // When the music is playing: stops it.
    static void stopBackgroundMusic();
    // Every sound of the audio engine, effects and music alike.
    static void pauseMusic();
    static void resumeMusic();
    // The application's lifecycle: as pauseMusic() / resumeMusic().
    static void onEnterBackground();
    static void onEnterForeground();

    // The asset path of an effect; "" for a value outside 0-40.
    static std::string effectPath(EffectType type);
    // Whether the effect is in the preload set.
    static bool isPreloaded(EffectType type);
    // The audio id of the effect's last kept play; -1 when none is kept.
    static int lastEffectId(EffectType type);
    static bool isBackgroundMusicPlaying();
};
