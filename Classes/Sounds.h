#pragma once
// The game's sound facade: short effects by type and the looping background music, each gated by
// its setting ("sound", "music"; both default on) and played through the engine's audio engine.
// Only the effects the framework and the kit use are named so far; a type without a file plays
// nothing. Installs its music functions into Settings::music() when the library loads, so the
// music switch starts and stops the music. Main thread only.
#include <string>

class Sounds {
public:
    enum EffectType : int {
        kSfxClick = 0,
        kSfxCoinShow = 6,
        kSfxCoinCollect = 8,
    };

    // Plays the effect's file at volume 1 when the "sound" setting is on, and remembers its id.
    static void playEffect(EffectType type, bool loop = false);
    // When "music" is on and the music is not playing: starts "sfx/bg.mp3" looping.
    static void playBackgroundMusic();
    // When the music is playing: stops it.
    static void stopBackgroundMusic();

    // The asset path of an effect; "" for a type without a file.
    static std::string effectPath(EffectType type);
    // The audio id of the effect's last play; -1 when it never played.
    static int lastEffectId(EffectType type);
    static bool isBackgroundMusicPlaying();

    static constexpr const char* kBackgroundMusicPath = "sfx/bg.mp3";
};
