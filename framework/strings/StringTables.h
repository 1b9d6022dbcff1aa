#pragma once
// The string tables and `L_STR`. Three process-wide tables map keys to texts: the current
// language's, the default one (always English) and the extra one (filled only by
// loadExtraStringTable). A table never holds an empty text. String files are UTF-8 JSON objects
// from key to text at "i18n/<code>.json", read in this order, each overriding the keys of the
// ones before: "melvo/" + path (the shared framework's), the path itself (the game's), then the
// extra folder + "/" + path when an extra folder is set (a mini event's). Only non-empty string
// values count; a missing, empty or broken file adds nothing and is not reported. A missing or
// empty Japanese file "ja.json" is read again as "jp.json". Main thread only.
#include <string>
#include <unordered_map>

namespace kavren {

using StringTable = std::unordered_map<std::string, std::string>;

// Empties the current and default tables (the extra table stays), then fills the default one
// from the English files and, when the resolved language is not English, the current one from
// that language's files.
void loadStrings();
void reloadStrings();
// Merges "melvo/" + getLanguageResFile(value) into `table`.
void loadMelvoStrings(int value, StringTable& table);
// Merges one string file into `table`; false when nothing could be read or parsed.
bool loadStringFile(const std::string& path, StringTable& table);

// Sets the extra folder and merges its English file into the default table and, when the
// resolved language is not English, its file of that language into the current one. The same
// folder again does nothing; an empty one loads nothing. Nothing is removed: keys of an earlier
// folder stay until the next loadStrings().
void setExtraStringTableDir(const std::string& dir);
const std::string& getExtraStringTableDir();

// Merges a JSON text into the extra table; false when it is empty or does not parse (true for a
// parsed text that added nothing).
bool loadExtraStringTable(const std::string& jsonText);
void clearExtraStringTable();

// The default (English) table's text of the key; "" when it has none.
std::string englishString(const std::string& key);

// The current language's text, else the English one, else the extra table's, else the key.
std::string L_STR(const std::string& key);

}  // namespace kavren
