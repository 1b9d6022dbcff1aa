/*
 * Checks the settings against the preference file itself, not just against what the store returns.
 * Values are written through Settings, read from disk with a separate JSON parse, and read again
 * after the store has been destroyed and reloaded. The tests also fix the key names in the file,
 * the defaults for missing keys, and the rule that the music switch is saved before the player is
 * called.
 */
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Settings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;

class SettingsTest : public engine::test::EngineTest {
protected:
    // The preference file as on disk, read without the store.
    json fileOnDisk() {
        // A missing file gives a null value and broken JSON a discarded one, without an exception;
        // neither is an object, so callers can tell both from an empty store.
        auto* files = engine::FileUtils::getInstance();
        const std::string path = engine::PreferenceStore::getInstance()->getFilePath();
        if (!files->isFileExist(path)) return json();
        return json::parse(files->getStringFromFile(path), nullptr, false);
    }
    // As after a restart: the next read loads the file again.
    static void restart() { engine::PreferenceStore::destroyInstance(); }
};

// Write and read are held as functions so that the loop can look at the disk and restart the store
// between them.
struct WriteCase {
    const char* label;
    const char* key;
    std::function<void()> write;
    json stored;
    std::function<bool()> readBack;
};

TEST_F(SettingsTest, EveryWriteIsOnDiskAtOnceAndSurvivesARestart) {
    const WriteCase cases[] = {
        {"bool", Settings::kTutorialShown, [] { Settings::set(Settings::kTutorialShown, true); }, true,
         [] { return Settings::getBool(Settings::kTutorialShown, false); }},
        {"int", Settings::kLoginDays, [] { Settings::set(Settings::kLoginDays, 12); }, 12,
         [] { return Settings::getInt(Settings::kLoginDays, 0) == 12; }},
        {"text", Settings::kFirstInstallVersion,
         [] { Settings::set(Settings::kFirstInstallVersion, std::string("1.4.2")); }, "1.4.2",
         [] { return Settings::getString(Settings::kFirstInstallVersion) == "1.4.2"; }},
        // A literal must stay text, not turn into the bool true.
        {"text literal", Settings::kFirstInstallVersion, [] { Settings::set(Settings::kFirstInstallVersion, "2.0"); },
         "2.0", [] { return Settings::getString(Settings::kFirstInstallVersion) == "2.0"; }},
        {"kit key", zkui::CommonSettings::kSignInPromptShown,
         [] { zkui::CommonSettings::set(zkui::CommonSettings::kSignInPromptShown, true); }, true,
         [] { return zkui::CommonSettings::getBool(zkui::CommonSettings::kSignInPromptShown, false); }},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.label);
        c.write();
        json disk = fileOnDisk();
        // This has to stop the test first: value() throws when it is called on anything but an
        // object.
        ASSERT_TRUE(disk.is_object());
        // The comparison includes the JSON type, so the text "2.0" saved as a bool would fail. A
        // missing key gives null and fails as well.
        EXPECT_EQ(disk.value(c.key, json()), c.stored);
        // Without the restart the read could be answered from memory and would prove nothing about
        // loading.
        restart();
        EXPECT_TRUE(c.readBack());
    }
}

struct DefaultCase {
    const char* key;
    bool boolDefault;
    int intDefault;
};

// The defaults vary between the keys, so an accessor that returned a fixed value would fail.
// isMusicOn is asked for the same missing key with both defaults, which also shows that reading
// stores nothing.
TEST_F(SettingsTest, MissingKeysGiveTheCallersDefault) {
    const DefaultCase cases[] = {
        {Settings::kSoundOn, true, 0},
        {Settings::kNotificationShownDay, false, -1},
        {Settings::kAttShownCount, false, 0},
    };
    for (const DefaultCase& c : cases) {
        EXPECT_EQ(Settings::getBool(c.key, c.boolDefault), c.boolDefault) << c.key;
        EXPECT_EQ(Settings::getInt(c.key, c.intDefault), c.intDefault) << c.key;
    }
    EXPECT_EQ(Settings::getString(Settings::kFirstInstallVersion), "");
    EXPECT_TRUE(Settings::isMusicOn(true));
    EXPECT_FALSE(Settings::isMusicOn(false));
}

// These names are the format of files already saved. Renaming one would make its old value
// unreadable, and the setting would fall back to its default.
TEST_F(SettingsTest, KeysAreTheStoredNames) {
    const std::vector<std::pair<const char*, const char*>> keys = {
        {Settings::kMusicOn, "music"},
        {Settings::kSoundOn, "sound"},
        {Settings::kVibrateOn, "vibrate"},
        {Settings::kFirstUse, "first"},
        {Settings::kFirstLaunchTime, "firstLT"},
        {Settings::kFirstInstallVersion, "first_install_version"},
        {Settings::kLastLaunchTime, "lastLT"},
        {Settings::kTodayLaunchCount, "todayLaunches"},
        {Settings::kLoginDays, "loginDays"},
        {Settings::kStreakLoginDays, "streakLoginDays"},
        {Settings::kMaxStreakLoginDays, "maxStreakLoginDays"},
        {Settings::kAccumulateTime, "acTime"},
        {Settings::kGdprStatus, "gdprStatus"},
        {Settings::kGdprShowCount, "gdprShowCount"},
        {Settings::kAcceptPrivacy, "acceptPrivacy"},
        {Settings::kLastSyncTimeStamp, "syncTs"},
        {Settings::kLastSelectedCatalog, "lastSelectedCatalog"},
        {Settings::kRateUs, "rate"},
        {Settings::kTutorialShown, "tutorialShown"},
        {Settings::kAttShownDay, "attShownDay"},
        {Settings::kAttSettingChanged, "attSettingChanged"},
        {Settings::kAttShownCount, "attShownCount"},
        {Settings::kNotificationShownDay, "notificationShownDay"},
        {Settings::kNotificationShownCount, "notificationShownCount"},
        {zkui::CommonSettings::kSignInPromptShown, "zkuiSignInPromptShown"},
    };
    // Written through the constant, found on disk under the name.
    for (const auto& [constant, name] : keys) Settings::set(constant, 7);
    json disk = fileOnDisk();
    for (const auto& [constant, name] : keys) EXPECT_EQ(disk.value(name, json()), 7) << name;
}

// Replaces the music player with two recorders. Each entry joins the call with the switch as it
// stands on disk at that moment, such as "stop:false".
class SettingsMusicTest : public SettingsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so the engine is ready before the callbacks are installed.
        SettingsTest::SetUp();
        Settings::music().playBackgroundMusic = [this] { played.push_back(std::string("play:") + storedMusic()); };
        Settings::music().stopBackgroundMusic = [this] { played.push_back(std::string("stop:") + storedMusic()); };
    }
    // What the file holds when the player is asked: the switch must already be saved.
    std::string storedMusic() { return fileOnDisk().value("music", json()).dump(); }
    std::vector<std::string> played;
};

TEST_F(SettingsMusicTest, MusicSwitchIsStoredThenStartsOrStopsTheMusic) {
    Settings::setMusicOn(false);
    EXPECT_FALSE(Settings::isMusicOn(true));
    Settings::setMusicOn(true);
    EXPECT_TRUE(Settings::isMusicOn(false));
    // Saving after the call would show the old value: the second entry would read "play:false".
    EXPECT_EQ(played, (std::vector<std::string>{"stop:false", "play:true"}));
}

TEST_F(SettingsMusicTest, WithoutAPlayerTheSwitchIsStillStored) {
    // Both callbacks are now empty, and calling an empty std::function throws, so setMusicOn has
    // to check before it calls.
    Settings::music() = {};
    Settings::setMusicOn(false);
    EXPECT_EQ(fileOnDisk().value("music", json()), false);
}

TEST_F(SettingsTest, ClearErasesEveryKeyOnDisk) {
    Settings::set(Settings::kRateUs, true);
    // A key without a constant in Settings: clearing just a list of known keys would leave it
    // behind.
    Settings::set("Day_2_retention", true);
    Settings::clear();
    // The file must still exist and hold an empty object; a deleted file would give null here and
    // fail.
    EXPECT_EQ(fileOnDisk(), json::object());
    restart();
    EXPECT_FALSE(Settings::getBool(Settings::kRateUs, false));
    EXPECT_FALSE(Settings::getBool("Day_2_retention", false));
}

}  // namespace
