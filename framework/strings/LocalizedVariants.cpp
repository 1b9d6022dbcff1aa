/*
 * Picks the variant of an image name or of a text map that fits getLanguageCode(), trying
 * candidates in a fixed order and falling back to English.
 */
#include "framework/strings/LocalizedVariants.h"

#include <string_view>

#include "engine/base/Ascii.h"
#include "engine/media/SpriteFrameCache.h"
#include "framework/strings/Language.h"

namespace kavren {

namespace {

bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

}  // namespace

std::string getLocalizedImage(const std::string& name) {
    constexpr std::string_view kEnglishSuffix = "_en.png";
    if (!name.ends_with(kEnglishSuffix)) return name;
    // Keeps the "_": "btn_en.png" -> "btn_" + code + ".png".
    const std::string stem = name.substr(0, name.size() - (kEnglishSuffix.size() - 1));
    const std::string code = getLanguageCode();
    std::string candidate = stem + code + ".png";
    if (hasFrame(candidate)) return candidate;
    if (code == "ja") {
        candidate = stem + "jp.png";
        if (hasFrame(candidate)) return candidate;
    }
    return name;
}

std::string getLocalizedString(const std::unordered_map<std::string, std::string>& texts) {
    const std::string code = getLanguageCode();
    const std::string lower = engine::asciiLower(code);
    // For "zh_TW" the keys tried are "zh_TW", "zh_tw" and "en". The empty string takes the place
    // of "jp" for other languages and is skipped, so a text stored under an empty key is not
    // returned by accident.
    for (const std::string& key : {code, lower, std::string(lower == "ja" ? "jp" : ""), std::string("en")}) {
        if (key.empty()) continue;
        auto it = texts.find(key);
        if (it != texts.end()) return it->second;
    }
    return "";
}

}  // namespace kavren
