/*
 * Passes typed reads and writes through to the engine's preference store, keeping no copy of its
 * own, so a read goes to the store each time. The setters flush after each write, which makes a
 * run of writes cost one flush apiece.
 */
#include "Melvo/Classes/zkui/data/CommonSettings.h"

#include "engine/platform/PreferenceStore.h"

namespace zkui {

namespace {

engine::PreferenceStore* store() { return engine::PreferenceStore::getInstance(); }

}  // namespace

bool CommonSettings::getBool(const std::string& key, bool defaultValue) {
    return store()->getBoolForKey(key, defaultValue);
}

int CommonSettings::getInt(const std::string& key, int defaultValue) {
    return store()->getIntegerForKey(key, defaultValue);
}

// A missing key and a stored empty text read the same.
std::string CommonSettings::getString(const std::string& key) { return store()->getStringForKey(key, ""); }

void CommonSettings::set(const std::string& key, bool value) {
    store()->setBoolForKey(key, value);
    store()->flush();
}

void CommonSettings::set(const std::string& key, int value) {
    store()->setIntegerForKey(key, value);
    store()->flush();
}

void CommonSettings::set(const std::string& key, const std::string& value) {
    store()->setStringForKey(key, value);
    store()->flush();
}

}  // namespace zkui
