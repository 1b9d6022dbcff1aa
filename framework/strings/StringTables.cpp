/*
 * Fills the key-to-text tables and looks keys up in them. Files and JSON texts both end in
 * mergeJsonText(), which adds to a table without clearing it, so the order of the calls decides
 * which text of a key survives. While English is spoken the current table gets nothing from
 * loadStrings() and lookups fall through to the defaults.
 */
#include "framework/strings/StringTables.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"
#include "framework/strings/Language.h"

namespace kavren {

namespace {

// loadStrings() rebuilds `current` and `defaults` from files, reading the folder in `extraDir`
// again. Nothing here could rebuild `extra`, whose JSON texts are not kept.
struct Tables {
    StringTable current;
    StringTable defaults;
    StringTable extra;
    std::string extraDir;
};

Tables& tables() {
    static auto* t = new Tables();  // lookups may come from static destructors
    return *t;
}

std::string readText(const std::string& path) { return engine::FileUtils::getInstance()->getStringFromFile(path); }

// The Japanese tables ship as "jp.json" in some folders. Only a file named exactly "ja.json" is
// retried, and only that name is changed: a folder name containing the text stays as it is.
std::string japaneseFallback(const std::string& path) {
    constexpr std::string_view kJapanese = "ja.json";
    if (!path.ends_with(kJapanese)) return {};
    // For "i18n/ja.json" the name starts at 5 and the character before it is "/", so the result is
    // "i18n/jp.json". For "i18n/xja.json" that character is "x" and there is no fallback.
    size_t nameStart = path.size() - kJapanese.size();
    if (nameStart > 0 && path[nameStart - 1] != '/') return {};
    return path.substr(0, nameStart) + "jp.json";
}

// Only members of an object count; an array's elements have no keys of their own.
void mergeTexts(const nlohmann::json& value, StringTable& table) {
    if (!value.is_object()) return;
    for (const auto& [key, text] : value.items()) {
        if (!text.is_string()) continue;
        const auto& s = text.get_ref<const std::string&>();
        // Skipping an empty text keeps the one merged earlier, and lets L_STR go on to the English
        // text when there is none.
        if (!s.empty()) table[key] = s;
    }
}

bool mergeJsonText(const std::string& text, StringTable& table) {
    if (text.empty()) return false;
    // With exceptions turned off by the last argument, broken JSON comes back as a discarded
    // value.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return false;
    mergeTexts(value, table);
    return true;
}

void loadLanguageFiles(int lang, StringTable& table) {
    const std::string path = getLanguageResFile(lang);
    loadMelvoStrings(lang, table);
    loadStringFile(path, table);
    const std::string& extraDir = tables().extraDir;
    if (!extraDir.empty()) loadStringFile(extraDir + "/" + path, table);
}

}  // namespace

bool loadStringFile(const std::string& path, StringTable& table) {
    std::string text = readText(path);
    // A missing file and an empty one look the same here. If the fallback gives nothing either,
    // the merge below returns false.
    if (text.empty()) {
        std::string fallback = japaneseFallback(path);
        if (!fallback.empty()) text = readText(fallback);
    }
    return mergeJsonText(text, table);
}

void loadMelvoStrings(int value, StringTable& table) { loadStringFile("melvo/" + getLanguageResFile(value), table); }

void loadStrings() {
    auto& t = tables();
    t.current.clear();
    t.defaults.clear();
    loadLanguageFiles(kLangEnglish, t.defaults);
    int lang = getLang();
    if (lang != kLangEnglish) loadLanguageFiles(lang, t.current);
}

void reloadStrings() { loadStrings(); }

void setExtraStringTableDir(const std::string& dir) {
    const int lang = getLang();
    auto& t = tables();
    if (dir == t.extraDir) return;
    t.extraDir = dir;
    if (dir.empty()) return;
    loadStringFile(dir + "/" + getLanguageResFile(kLangEnglish), t.defaults);
    if (lang != kLangEnglish) loadStringFile(dir + "/" + getLanguageResFile(lang), t.current);
}

const std::string& getExtraStringTableDir() { return tables().extraDir; }

bool loadExtraStringTable(const std::string& jsonText) { return mergeJsonText(jsonText, tables().extra); }

void clearExtraStringTable() { tables().extra.clear(); }

std::string englishString(const std::string& key) {
    const auto& defaults = tables().defaults;
    auto it = defaults.find(key);
    return it == defaults.end() ? std::string() : it->second;
}

std::string L_STR(const std::string& key) {
    const auto& t = tables();
    // The extra table comes last, so it can add keys but cannot replace a text found in the other
    // two.
    for (const StringTable* table : {&t.current, &t.defaults, &t.extra}) {
        auto it = table->find(key);
        if (it != table->end()) return it->second;
    }
    return key;
}

}  // namespace kavren
