#pragma once
// Language variants of things other than string-table keys: image names ending "_en.png" whose
// translated frames are loaded in the sprite-frame cache, and texts kept in maps keyed by
// language code (catalogue names from the server). Main thread only.
#include <string>
#include <unordered_map>

namespace kavren {

// "btn_en.png" in French gives "btn_fr.png" when the sprite-frame cache holds that frame; in
// Japanese "btn_jp.png" is tried after "btn_ja.png". Otherwise, and for any other name, the name
// unchanged. Loose image files are not looked for.
std::string getLocalizedImage(const std::string& name);

// The text for the current language code, then for the code in lower case, then "jp" for
// Japanese, then "en"; "" when none is present.
std::string getLocalizedString(const std::unordered_map<std::string, std::string>& texts);

}  // namespace kavren
