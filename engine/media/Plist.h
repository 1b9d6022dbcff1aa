#pragma once
// XML property lists (the form of sprite sheets and particle files) as JSON values.
// Reading: dict -> object, array -> array, string/date/data -> string, integer -> integer,
// real -> float, true/false -> boolean; the top value may stand inside <plist> or alone.
// Anything else (unknown tags, a value without its key, bad numbers, malformed XML, nesting
// deeper than kMaxPlistDepth) gives a null value.
// Writing: the reverse; null members are left out, because a property list has no null.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr size_t kMaxPlistDepth = 256;

nlohmann::json readPlist(const char* data, size_t length);
inline nlohmann::json readPlist(const std::string& text) { return readPlist(text.data(), text.size()); }
// Through FileUtils, so "assets/" paths work; a missing file gives null.
nlohmann::json readPlistFile(const std::string& path);

std::string writePlist(const nlohmann::json& value);

}  // namespace engine
