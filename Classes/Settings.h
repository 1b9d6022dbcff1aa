#pragma once
// The game's static facade over the engine's preference store: named key constants and typed
// reads and writes (inherited from the kit's facade, so both share one behaviour: reads give the
// caller's default for a missing key, every write is flushed at once). The music switch also
// starts or stops the background music. Main thread only.
#include <functional>

#include "Melvo/Classes/zkui/data/CommonSettings.h"

class Settings : public zkui::CommonSettings {
public:
    static constexpr const char* kMusicOn = "music";
    static constexpr const char* kSoundOn = "sound";
    static constexpr const char* kVibrateOn = "vibrate";
    static constexpr const char* kFirstUse = "first";
    static constexpr const char* kFirstInstallVersion = "first_install_version";
    static constexpr const char* kLastLaunchTime = "lastLT";
    static constexpr const char* kTodayLaunchCount = "todayLaunches";
    static constexpr const char* kLoginDays = "loginDays";
    static constexpr const char* kStreakLoginDays = "streakLoginDays";
    static constexpr const char* kMaxStreakLoginDays = "maxStreakLoginDays";
    // Seconds.
    static constexpr const char* kAccumulateTime = "acTime";
    static constexpr const char* kGdprStatus = "gdprStatus";
    static constexpr const char* kGdprShowCount = "gdprShowCount";
    static constexpr const char* kAcceptPrivacy = "acceptPrivacy";
    static constexpr const char* kLastSyncTimeStamp = "syncTs";
    static constexpr const char* kLastSelectedCatalog = "lastSelectedCatalog";
    static constexpr const char* kRateUs = "rate";
    static constexpr const char* kTutorialShown = "tutorialShown";

    static bool isMusicOn(bool defaultValue) { return getBool(kMusicOn, defaultValue); }
    // Stores and flushes "music", then starts the background music when on, stops it when off.
    static void setMusicOn(bool on);
    // Erases every key of the preference store (the player's data reset).
    static void clear();

    // The background music player. The sound facade installs its functions here; an empty
    // function does nothing, so the switch is stored before that facade exists.
    struct MusicLink {
        std::function<void()> playBackgroundMusic;
        std::function<void()> stopBackgroundMusic;
    };
    static MusicLink& music();
};
