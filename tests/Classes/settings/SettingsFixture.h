#pragma once
// Tests of the pause, settings and language dialogs: a running scene, the game's 33 languages
// with English current, the string tables, and the account store on the account tests' local
// server. Dialogs are opened as their openers open them and driven by taps.
#include <string>
#include <vector>

#include "Classes/Settings.h"
#include "engine/platform/JavaCalls.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "framework/strings/Language.h"
#include "tests/support/SentEvents.h"
#include "tests/zkui/dialogs/DialogsFixture.h"

namespace settings_test {

using dialogs_test::json;
using kavren::DialogBase;
using kavren::findChildById;
using kavren::test::tapId;

constexpr int kGerman = 4;
constexpr int kFrench = 2;

// The languages of the list, in its order.
inline const std::vector<int>& gameLanguages() {
    static const std::vector<int> langs = {0,  2,  4,  5,  11, 7,  9,  8,  1,  20, 3,  15, 6,  23, 30, 28, 22,
                                           13, 14, 27, 26, 29, 24, 21, 32, 33, 17, 16, 34, 35, 12, 36, 25};
    return langs;
}

// The three switches both dialogs show, by the same ids: what each stores and sends.
struct SwitchCase {
    const char* id;
    const char* key;
    const char* offEvent;
    const char* onEvent;
    bool vibratesWhenOn;
};

inline constexpr SwitchCase kSwitches[] = {
    {"btn_sound", Settings::kSoundOn, "Setting_sound_off", "Setting_sound_on", false},
    {"btn_music", Settings::kMusicOn, "Setting_music_off", "Setting_music_on", false},
    {"btn_vibrate", Settings::kVibrateOn, "Setting_vibrate_off", "Setting_vibrate_on", true},
};

class SettingsTest : public dialogs_test::DialogsTest {
public:
    // For the cases' functions, which get the fixture.
    using EngineTest::keyBack;

    // The dialog of type T standing highest on the running scene, or null.
    template <class T>
    T* top() const {
        std::vector<T*> found = dialogsOnScene<T>();
        return found.empty() ? nullptr : found.back();
    }

protected:
    void SetUp() override {
        DialogsTest::SetUp();
        kavren::setSupportedLangs(gameLanguages());
        kavren::loadStrings();
    }

    static size_t vibrations() { return engine::JavaCalls::getCalls(melvo::kMelvoClass, "vibrate").size(); }
    // Where the player would tap to hit nothing of a centred dialog's content.
    static engine::Vec2 outside() { return engine::Vec2(5, 5); }
};

}  // namespace settings_test
