/*
 * Resolves the language value the app speaks and derives codes, names and file paths from it. One
 * process-wide state holds the supported list, the cached raw value and the listeners. The list is
 * applied at each query and not when the value is cached, so setting another list can change the
 * answer of getLang() without a new lookup. A switch through setLang() updates the cache first,
 * because the reload of the string tables that follows reads it back through getLang().
 */
#include "framework/strings/Language.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/neighbours/UserInfoTracker.h"
#include "framework/base/ListenerList.h"
#include "framework/strings/StringTables.h"

namespace kavren {

namespace {

// Native names by language value; "" where the value has no row (10, 18, 19).
constexpr std::array<const char*, 39> kNativeNames = {
    "English",  // 0
    "简体中文",  // 1
    "Français",  // 2
    "Italiano",  // 3
    "Deutsch",  // 4
    "Español",  // 5
    "Nederlands",  // 6
    "Pусский",  // 7
    "한국어",  // 8
    "日本語",  // 9
    "",  // 10
    "Português",  // 11
    "العربية",  // 12
    "Norsk",  // 13
    "Polski",  // 14
    "Türkçe",  // 15
    "Українська",  // 16
    "Română",  // 17
    "",  // 18
    "",  // 19
    "繁體中文",  // 20
    "हिन्दी",  // 21
    "Tiếng Việt",  // 22
    "ภาษาไทย",  // 23
    "Bahasa melayu",  // 24
    "עברית",  // 25
    "Bahasa Indonesia",  // 26
    "Suomi",  // 27
    "Dansk",  // 28
    "Ελληνικά",  // 29
    "Svenska",  // 30
    "Rumantsch",  // 31
    "Filipino",  // 32
    "বাংলা",  // 33
    "Қазақ тілі",  // 34
    "Čeština",  // 35
    "فارسی",  // 36
    "اُردُو",  // 37
    "Jazyk",  // 38
};

// The size has to match the list: a shorter list would be padded with 0, and a longer one does not
// compile. Membership does not depend on the name table, as 10, 18 and 19 have no native name
// there.
constexpr std::array<int, 23> kNunitoLangs = {0,  2,  3,  4,  5,  6,  7,  10, 11, 13, 14, 15,
                                              16, 17, 18, 19, 24, 27, 28, 30, 32, 34, 35};

struct LanguageState {
    std::vector<int> supported{0, 7, 9, 4, 31, 2, 8, 11, 5, 3, 6, 14, 20, 1};
    int cached = kLangUnresolved;
    ListenerList<LanguageChangeListener> listeners;
};

LanguageState& state() {
    static auto* s = new LanguageState();  // listeners may be destroyed during static teardown
    return *s;
}

// The code of a value that has a row in the table, else null.
const char* codeOf(int value) {
    // Checked before the cast, so the engine is asked only for values 0 to 38.
    if (value < 0 || value >= static_cast<int>(kNativeNames.size())) return nullptr;
    const char* code = engine::languageCode(static_cast<engine::LanguageType>(value));
    return code && *code ? code : nullptr;
}

int cachedLang() {
    auto& s = state();
    // A stored -1 reads the same as no stored choice, so setLang(-1) leads back to the device
    // language: the reload of the tables finds the cache unresolved and runs this lookup again.
    if (s.cached == kLangUnresolved) {
        s.cached = engine::PreferenceStore::getInstance()->getIntegerForKey(kLangPreferenceKey, kLangUnresolved);
        if (s.cached == kLangUnresolved) s.cached = static_cast<int>(engine::Device::getCurrentLanguage());
    }
    return s.cached;
}

bool isSupported(int value) {
    const auto& list = state().supported;
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// A listener may have been registered more than once, so every entry of it has to go.
LanguageChangeListener::~LanguageChangeListener() { state().listeners.removeAll(this); }

void setSupportedLangs(const std::vector<int>& langs) { state().supported = langs; }

const std::vector<int>& getSupportedLangs() { return state().supported; }

int getLang() {
    int cached = cachedLang();
    // The cache is left alone when its value is not supported. With the initial list a cached 12
    // gives 0, and gives 12 once a list holding it is set.
    return isSupported(cached) ? cached : kLangEnglish;
}

void setLang(int value) {
    if (value == getLang()) return;
    state().cached = value;
    auto* preferences = engine::PreferenceStore::getInstance();
    preferences->setIntegerForKey(kLangPreferenceKey, value);
    preferences->flush();
    // Has to follow the new cached value, which decides the files to read, and precede the
    // listeners, so that the texts they fetch with L_STR come from the new tables.
    loadStrings();
    state().listeners.notify([](LanguageChangeListener* listener) { listener->onLanguageChanged(); });
    UserInfoTracker::onUserInfoChanged();
}

std::string getLanguageCode() {
    const char* code = codeOf(getLang());
    return code ? code : "en";
}

std::string getTALanguageCode() {
    switch (getLang()) {
        case 1: return "zh-Hans";
        case 20: return "zh-Hant";
        default: return getLanguageCode();
    }
}

std::string getFeedbackLang() {
    switch (getLang()) {
        case 1:
        case 20: return "zh";
        case 9: return "ja";
        default: return getLanguageCode();
    }
}

std::string getLangName(int value) {
    // codeOf() also gives null outside 0 to 38, which keeps the index below within the array.
    if (!codeOf(value)) throw std::out_of_range("no language row for value " + std::to_string(value));
    return kNativeNames[value];
}

std::string getLanguageResFile(int value) {
    const char* code = codeOf(value);
    return std::string("i18n/") + (code ? code : "en") + ".json";
}

bool isSupportedByNunito(int value) {
    return std::find(kNunitoLangs.begin(), kNunitoLangs.end(), value) != kNunitoLangs.end();
}

void registerLanguageChangeListener(LanguageChangeListener* listener) { state().listeners.add(listener); }

void removeLanguageChangeListener(LanguageChangeListener* listener) { state().listeners.remove(listener); }

}  // namespace kavren
