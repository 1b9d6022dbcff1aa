#pragma once
// Static typed access to the engine's preference store for the kit's own keys (and the base of
// the game's `Settings`). Reads give the caller's default for a missing key (text: empty); every
// write is flushed at once. Preference writes have no failure path for callers. Main thread.
#include <string>

namespace zkui {

class CommonSettings {
public:
    static constexpr const char* kSignInPromptShown = "zkuiSignInPromptShown";
    // Keys the kit's notice dialogs read and the game shares. The first launch in seconds since the epoch.
    static constexpr const char* kFirstLaunchTime = "firstLT";
    static constexpr const char* kAttShownDay = "attShownDay";
    static constexpr const char* kAttSettingChanged = "attSettingChanged";
    static constexpr const char* kAttShownCount = "attShownCount";
    static constexpr const char* kNotificationShownDay = "notificationShownDay";
    static constexpr const char* kNotificationShownCount = "notificationShownCount";

    static bool getBool(const std::string& key, bool defaultValue);
    static int getInt(const std::string& key, int defaultValue);
    static std::string getString(const std::string& key);

    static void set(const std::string& key, bool value);
    static void set(const std::string& key, int value);
    static void set(const std::string& key, const std::string& value);
    // Without it a string literal would pick the bool overload.
    static void set(const std::string& key, const char* value) { set(key, std::string(value ? value : "")); }
};

}  // namespace zkui
