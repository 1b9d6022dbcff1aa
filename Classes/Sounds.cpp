/*
 * Plays effects and music through the audio engine and remembers the ids it needs to stop them.
 * Effects are found by using their type as an index into a path table, so the type is checked
 * before the table is read. Starting the music goes through one helper that reads the switch,
 * while stopping depends on the playing flag alone. A constant initialised at load time hands the
 * start and stop functions to Settings, which is how the music switch gets here.
 */
#include "Classes/Sounds.h"

#include <map>
#include <set>

#include "Classes/Settings.h"
#include "bridge/Melvo.h"
#include "engine/audio/AudioEngine.h"

namespace {

// In the order of Sounds::EffectType.
constexpr const char* kEffectFiles[Sounds::kEffectCount] = {
    "sfx/click.mp3",          "sfx/wrong.mp3",            "sfx/game_fail.mp3",
    "sfx/game_correct.mp3",   "sfx/game_correct_footer.mp3", "sfx/magnify_use.mp3",
    "sfx/coin_show.mp3",      "sfx/coin_shine.mp3",       "sfx/coin_collect.mp3",
    "sfx/win_firework.mp3",   "sfx/sweep_light.mp3",      "sfx/game_done.mp3",
    "sfx/game_done_progress.mp3", "sfx/chest_open.mp3",   "sfx/chest_next_round.mp3",
    "sfx/giftbox_open.mp3",   "sfx/next_stage_prompt.mp3", "sfx/next_stage_show.mp3",
    "sfx/level_star.mp3",     "sfx/level_star_collect.mp3", "sfx/giftbox_finish.mp3",
    "sfx/level_gift.mp3",     "sfx/stage_correct.mp3",    "sfx/life_recover.mp3",
    "sfx/life_shine.mp3",     "sfx/tutorial_jump.mp3",    "sfx/level_clear.mp3",
    "sfx/light_show.mp3",     "sfx/special_popup.mp3",    "sfx/special_dog.mp3",
    "sfx/puppy_bark.mp3",     "sfx/piece_collect.mp3",    "sfx/challenge_gift_show.mp3",
    "sfx/piece_complete.mp3", "sfx/card_collect.mp3",     "sfx/badge_show.mp3",
    "sfx/promotion_pop.mp3",  "sfx/medal_show.mp3",       "sfx/medal_collect.mp3",
    "sfx/event_done.mp3",     "sfx/coin_crash.mp3",
};

// Guards the table index: an EffectType made by a cast can hold any int, and 41 is already past
// the end.
bool isEffect(Sounds::EffectType type) { return type >= 0 && type < Sounds::kEffectCount; }

// Looked up by path, as the table's entries are.
const std::set<std::string>& preloadSet() {
    static const std::set<std::string> paths = [] {
        std::set<std::string> set;
        // Both ranges include their ends, giving 13 and 6 paths. They rely on the enum's order, so
        // a type inserted inside a range joins the preload set, and the path table has to shift
        // with it.
        for (int type = 0; type <= Sounds::kSfxGameDoneProgress; ++type) set.insert(kEffectFiles[type]);
        for (int type = Sounds::kSfxStageCorrect; type <= Sounds::kSfxLightShow; ++type) set.insert(kEffectFiles[type]);
        return set;
    }();
    return paths;
}

// musicPlaying records what this class started, not what the engine reports, and musicId has
// meaning only while that flag is true.
struct State {
    std::map<Sounds::EffectType, int> effectIds;
    std::string track = Sounds::kBackgroundMusicPath;
    bool musicPlaying = false;
    int musicId = -1;
};

State& state() {
    static State s;
    return s;
}

// Does not check whether a track is already playing. Callers do that or stop the old one first,
// because a second start would overwrite the only id by which the first can be stopped.
void startTrackIfMusicOn() {
    State& s = state();
    if (!Settings::isMusicOn(true)) return;
    s.musicId = engine::AudioEngine::play2d(s.track, true, 1.0f);
    s.musicPlaying = true;
}

// The music switch reaches the player through Settings without Settings knowing this class.
const bool kMusicLinkInstalled = [] {
    // Runs while the library loads, when the order between source files is not fixed.
    // Settings::music() creates its static on first call, so it exists by then.
    Settings::music().playBackgroundMusic = [] { Sounds::playBackgroundMusic(); };
    Settings::music().stopBackgroundMusic = [] { Sounds::stopBackgroundMusic(); };
    return true;
}();

}  // namespace

std::string Sounds::effectPath(EffectType type) { return isEffect(type) ? kEffectFiles[type] : std::string(); }

bool Sounds::isPreloaded(EffectType type) { return isEffect(type) && preloadSet().count(kEffectFiles[type]) > 0; }

void Sounds::preloadEffects() {
    // Walks the table because the set would yield the paths in sorted order.
    for (const char* path : kEffectFiles)
        if (preloadSet().count(path)) engine::AudioEngine::preload(path);
}

void Sounds::playEffect(EffectType type, bool loop) {
    if (!isEffect(type) || !Settings::getBool(Settings::kSoundOn, true)) return;
    // A repeat play of the same type replaces the kept id, so stopEffect() reaches only the newest
    // one. Stop a looping effect before playing it again.
    state().effectIds[type] = engine::AudioEngine::play2d(kEffectFiles[type], loop, 1.0f);
}

void Sounds::stopEffect(EffectType type) {
    auto& ids = state().effectIds;
    auto it = ids.find(type);
    if (it == ids.end()) return;
    engine::AudioEngine::stop(it->second);
    ids.erase(it);
}

void Sounds::vibrate() {
    if (Settings::getBool(Settings::kVibrateOn, true)) melvo::vibrateOneShot(kVibrateMilliseconds, kVibrateAmplitude);
}

// An id stays here after its effect has run out by itself, because only stopEffect() removes
// entries; a value other than -1 does not mean the effect is still sounding.
int Sounds::lastEffectId(EffectType type) {
    auto it = state().effectIds.find(type);
    return it == state().effectIds.end() ? -1 : it->second;
}

const std::string& Sounds::getBackgroundMusic() { return state().track; }

void Sounds::setBackgroundMusic(const std::string& path) {
    State& s = state();
    if (path == s.track) return;
    // Stored even when the music is off, so the next start uses the new track. Changing it before
    // the stop does no harm, since stopping goes by id and not by path.
    s.track = path;
    stopBackgroundMusic();
    startTrackIfMusicOn();
}

void Sounds::playBackgroundMusic() {
    if (!state().musicPlaying) startTrackIfMusicOn();
}

void Sounds::stopBackgroundMusic() {
    State& s = state();
    // Makes a repeated stop harmless and keeps the initial id of -1 from reaching the engine.
    if (!s.musicPlaying) return;
    engine::AudioEngine::stop(s.musicId);
    s.musicPlaying = false;
}

void Sounds::pauseMusic() { engine::AudioEngine::pauseAll(); }
void Sounds::resumeMusic() { engine::AudioEngine::resumeAll(); }
void Sounds::onEnterBackground() { pauseMusic(); }
void Sounds::onEnterForeground() { resumeMusic(); }

bool Sounds::isBackgroundMusicPlaying() { return state().musicPlaying; }
