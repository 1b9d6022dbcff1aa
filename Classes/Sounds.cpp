#include "Classes/Sounds.h"

#include <map>

#include "Classes/Settings.h"
#include "engine/audio/AudioEngine.h"

namespace {

struct EffectFile {
    Sounds::EffectType type;
    const char* path;
};

constexpr EffectFile kEffectFiles[] = {
    {Sounds::kSfxClick, "sfx/click.mp3"},
    {Sounds::kSfxCoinShow, "sfx/coin_show.mp3"},
    {Sounds::kSfxCoinCollect, "sfx/coin_collect.mp3"},
};

struct State {
    std::map<int, int> effectIds;
    bool musicPlaying = false;
    int musicId = -1;
};

State& state() {
    static State s;
    return s;
}

// The music switch reaches the player through Settings without Settings knowing this class.
const bool kMusicLinkInstalled = [] {
    Settings::music().playBackgroundMusic = [] { Sounds::playBackgroundMusic(); };
    Settings::music().stopBackgroundMusic = [] { Sounds::stopBackgroundMusic(); };
    return true;
}();

}  // namespace

std::string Sounds::effectPath(EffectType type) {
    for (const EffectFile& file : kEffectFiles)
        if (file.type == type) return file.path;
    return {};
}

void Sounds::playEffect(EffectType type, bool loop) {
    if (!Settings::getBool(Settings::kSoundOn, true)) return;
    std::string path = effectPath(type);
    if (path.empty()) return;
    state().effectIds[type] = engine::AudioEngine::play2d(path, loop, 1.0f);
}

int Sounds::lastEffectId(EffectType type) {
    auto it = state().effectIds.find(type);
    return it == state().effectIds.end() ? -1 : it->second;
}

void Sounds::playBackgroundMusic() {
    State& s = state();
    if (!Settings::isMusicOn(true) || s.musicPlaying) return;
    s.musicId = engine::AudioEngine::play2d(kBackgroundMusicPath, true, 1.0f);
    s.musicPlaying = true;
}

void Sounds::stopBackgroundMusic() {
    State& s = state();
    if (!s.musicPlaying) return;
    engine::AudioEngine::stop(s.musicId);
    s.musicPlaying = false;
}

bool Sounds::isBackgroundMusicPlaying() { return state().musicPlaying; }
