/*
 * Stores the music switch, wipes saved data and owns the link to the music player.
 */
#include "Classes/Settings.h"

#include "engine/platform/PreferenceStore.h"

void Settings::setMusicOn(bool on) {
    set(kMusicOn, on);
    // The write comes first because the installed start function reads the switch back and does
    // nothing while it is off.
    const auto& player = on ? music().playBackgroundMusic : music().stopBackgroundMusic;
    if (player) player();
}

void Settings::clear() {
    auto* store = engine::PreferenceStore::getInstance();
    store->deleteAll();
    store->flush();
}

Settings::MusicLink& Settings::music() {
    static MusicLink link;
    return link;
}
