#pragma once
// What the phone tells the app about itself: screen density, texture support, the system
// language, the app version and the display's safe-area insets. Tests and the host set the values;
// `reset` restores the defaults. Thread safe.
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Language values as the platform's current-language query numbers them. 10, 18 and 19 have no
// code of their own.
enum class LanguageType : int {
    English = 0,
    ChineseSimplified = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Reserved10 = 10,
    Portuguese = 11,
    Arabic = 12,
    Norwegian = 13,
    Polish = 14,
    Turkish = 15,
    Ukrainian = 16,
    Romanian = 17,
    Reserved18 = 18,
    Reserved19 = 19,
    ChineseTraditional = 20,
    Hindi = 21,
    Vietnamese = 22,
    Thai = 23,
    Malay = 24,
    Hebrew = 25,
    Indonesian = 26,
    Finnish = 27,
    Danish = 28,
    Greek = 29,
    Swedish = 30,
    Romansh = 31,
    Filipino = 32,
    Bengali = 33,
    Kazakh = 34,
    Czech = 35,
    Persian = 36,
    Urdu = 37,
    Slovak = 38,
};

// "en", "zh", "zh_TW", ...; "" for a value without a code.
const char* languageCode(LanguageType language);
// Arabic, Hebrew, Persian and Urdu.
bool isRightToLeft(LanguageType language);

class Device {
public:
    static int getDPI();  // default 480
    static void setDPI(int dpi);

    static bool isAstcSupported();  // default false
    static void setAstcSupported(bool supported);

    static LanguageType getCurrentLanguage();  // default English
    static void setCurrentLanguage(LanguageType language);

    static std::string getAppVersion();  // default "1.0.0"
    static void setAppVersion(const std::string& version);

    // Four pixel insets (bottom, left, right, top) as the Java helper answers them; nullopt when
    // it gives no array, which is not the same as four zeros. Default nullopt.
    static std::optional<std::vector<int>> getSafeAreaInsets();
    static void setSafeAreaInsets(std::optional<std::vector<int>> insets);
    // How often the insets were asked for, so callers that must ask once can be checked.
    static int getSafeAreaInsetQueries();

    static void reset();
};

}  // namespace engine
