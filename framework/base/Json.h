#pragma once
// JSON and MessagePack helpers of the framework (nlohmann JSON). None of them throws to its
// caller: every failure is a null value or false. State files are written whole through the
// engine's file utilities (to a temporary name, then renamed), so a crash never leaves half a file.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"

namespace kavren {

// The whole text as JSON; null on a parse error, logged with the text's length and the error's
// byte position but never the text itself (server answers carry session tokens).
nlohmann::json parseJson(const std::string& text);
// A file read through the engine's file utilities (search paths and packed assets apply). A
// missing or empty file gives null quietly; a parse error logs "Fail to parse: <path>".
nlohmann::json parseJsonFile(const std::string& path);
// A file decoded as one MessagePack value (strictly: nothing may follow it); null when missing,
// empty or undecodable, with no log line.
nlohmann::json parseMsgPackFile(const std::string& path);

// Compact JSON text (invalid UTF-8 replaced) or the MessagePack encoding, written whole. A
// relative path lands in the writable folder. False when the file could not be written.
bool writeJsonFile(const std::string& path, const nlohmann::json& value);
bool writeMsgPackFile(const std::string& path, const nlohmann::json& value,
                      engine::FileUtils::Access access = engine::FileUtils::Access::Default);

// The MessagePack encoding made now, on the calling thread, and written whole by
// writeDataToFile on the IO queue, so successive writes land in the order they were made. False
// (nothing queued) when the value has no encoding; a failed write is logged by the file utilities.
bool writeMsgPackInIOThread(const std::string& path, const nlohmann::json& value);

namespace detail {
// Whether the library's unchecked cast of `d` to T is defined (a float out of range is not).
template <class T>
bool fitsIn(double d) {
    if constexpr (std::is_integral_v<T>)
        return d >= static_cast<double>(std::numeric_limits<T>::min()) &&
               d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;  // false for NaN
    else
        return !std::isfinite(d) || std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
}
}  // namespace detail

// `fallback` unless `j` is an object holding `key` whose value converts to T by the library's
// conversion. Text takes only string values; a number T takes no number outside its range.
template <class T>
T opt(const nlohmann::json& j, const std::string& key, T fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return fallback;
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (it->is_number_float() && !detail::fitsIn<T>(it->template get<double>())) return fallback;
    }
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

inline std::string opt(const nlohmann::json& j, const std::string& key, const char* fallback) {
    return opt<std::string>(j, key, std::string(fallback ? fallback : ""));
}

// `field` := the number under `key` when it fits T (a float truncated), and true. A key that is
// missing, a value that is not a number or does not fit leaves `field` as it was: false.
template <class T>
bool readNumber(const nlohmann::json& object, const char* key, T& field) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (!object.is_object()) return false;
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return false;
    if (it->is_number_float()) {
        const double value = it->template get<double>();
        if (!detail::fitsIn<T>(value)) return false;
        field = static_cast<T>(value);
    } else if (it->is_number_unsigned()) {
        const uint64_t value = it->template get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        field = static_cast<T>(value);
    } else {
        const int64_t value = it->template get<int64_t>();
        if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (value > 0 && static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
            return false;
        field = static_cast<T>(value);
    }
    return true;
}

// `state[key]` becomes `value` by the library's conversion, replacing what was there (a map from
// int to float becomes an array of [key, value] pairs in ascending key order). A state that is
// not an object becomes one first.
template <class T>
void putJsonValue(nlohmann::json& state, const std::string& key, const T& value) {
    if (!state.is_object()) state = nlohmann::json::object();
    state[key] = value;
}

}  // namespace kavren
