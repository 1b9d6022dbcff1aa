#pragma once
// Which language the app speaks. Language values number the languages the way the platform's
// current-language query does (engine::LanguageType); -1 is "not resolved yet". The current
// language is the player's stored choice (preference "lang"), else the device language, resolved
// once per process and kept raw; it counts only when the supported list holds it, otherwise the
// app speaks English (0). Also the table of codes and native names, the Nunito font's language
// set, and the listeners told when the player switches language. Main thread only.
#include <string>
#include <vector>

namespace kavren {

// Told after the language changed and the string tables were reloaded. A listener is removed
// from the list when it is destroyed, so a forgotten removal never leaves a dangling entry.
class LanguageChangeListener {
public:
    virtual ~LanguageChangeListener();
    virtual void onLanguageChanged() = 0;
};

inline constexpr int kLangUnresolved = -1;
inline constexpr int kLangEnglish = 0;
inline constexpr const char* kLangPreferenceKey = "lang";

// The languages offered, in the order of the language dialog. Before anyone sets it: 0, 7, 9, 4,
// 31, 2, 8, 11, 5, 3, 6, 14, 20, 1.
void setSupportedLangs(const std::vector<int>& langs);
const std::vector<int>& getSupportedLangs();

// The resolved language: a supported value, else 0.
int getLang();
// Switches language: stores the value (even an unsupported one) in the preference "lang",
// reloads the string tables, tells the listeners and marks the user information changed.
// Nothing happens when the value is the resolved language already.
void setLang(int value);

// Code of the resolved language ("en", "zh_TW", ...); "en" for a value without a code.
std::string getLanguageCode();
// For the analytics vendor: "zh-Hans" for 1, "zh-Hant" for 20, else getLanguageCode().
std::string getTALanguageCode();
// For feedback messages: "zh" for 1 and 20, "ja" for 9, else getLanguageCode().
std::string getFeedbackLang();
// Native name of a language ("Deutsch"). A value without a row in the table is a caller error:
// std::out_of_range is thrown.
std::string getLangName(int value);
// "i18n/<code>.json", or "i18n/en.json" for a value without a code; the supported list is not
// consulted.
std::string getLanguageResFile(int value);

// Whether the app's Nunito font files can draw the language (a fixed set of 23 values).
bool isSupportedByNunito(int value);

// Appends without a duplicate check; removal takes the first occurrence.
void registerLanguageChangeListener(LanguageChangeListener* listener);
void removeLanguageChangeListener(LanguageChangeListener* listener);

}  // namespace kavren
