/*
 * Answers typed reads and writes from a JSON object held in memory that mirrors one file on disk.
 * A read locks the store, finds the raw value and converts it with the helpers below; a write
 * changes the object, marks it dirty and saves it before the lock is released. Both first go
 * through `ensureLoaded`, which loads the file when its path differs from the one last loaded. The
 * mutex is not recursive, so the private methods expect it held and must not take it again.
 */
#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

using nlohmann::json;

namespace {

// Guards only the making and dropping of the instance. A pointer from getInstance is not counted,
// so it must not be used after destroyInstance.
std::mutex gInstanceMutex;
std::unique_ptr<PreferenceStore> gInstance;

// Whole-text numbers only: "12abc" is not a number.
std::optional<int64_t> parseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtoll reports overflow only through errno and leaves an old error in place on success, so
    // it is cleared first. "99999999999999999999" sets ERANGE and gives no value.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || end == text.c_str()) return std::nullopt;
    return static_cast<int64_t>(value);
}

// Accepts whatever strtod does, so "1e3" is 1000 and "inf" is infinity; integer reads filter out
// the non-finite ones in realToInt64.
std::optional<double> parseReal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || end == text.c_str()) return std::nullopt;
    return value;
}

std::optional<double> asDouble(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_string()) return parseReal(v.get<std::string>());
    return std::nullopt;
}

// Casting a double that does not fit is undefined behaviour, hence the range test before the cast.
// The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
std::optional<int64_t> realToInt64(double d) {
    // 2^63 as a double: values at or past it do not fit.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(d);
}

std::optional<int64_t> asInt64(const json& v) {
    // Tested before is_number_integer, which is true for unsigned values as well; above INT64_MAX
    // the result is held at that limit instead of turning negative.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_string()) {
        // Integer text is tried before the double path, which would round beyond 2^53:
        // "9007199254740993" keeps its last digit. "3.7" fails here and becomes 3 through
        // asDouble.
        if (auto i = parseInteger(v.get<std::string>())) return i;
    }
    if (auto d = asDouble(v)) return realToInt64(*d);
    return std::nullopt;
}

}  // namespace

PreferenceStore* PreferenceStore::getInstance() {
    std::lock_guard lock(gInstanceMutex);
    if (!gInstance) gInstance.reset(new PreferenceStore());
    return gInstance.get();
}

void PreferenceStore::destroyInstance() {
    std::lock_guard lock(gInstanceMutex);
    gInstance.reset();
}

std::string PreferenceStore::getFilePath() const {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void PreferenceStore::ensureLoaded() {
    std::string path = getFilePath();
    if (path == _loadedPath) return;
    // Set before the file is read, so a missing or corrupt file is tried once and not on each
    // call. Values of the former folder are dropped along with their dirty mark.
    _loadedPath = path;
    _values = json::object();
    _dirty = false;
    auto* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) return;
    // With exceptions off, bad text yields a discarded value. Valid JSON that is no object, such
    // as [1], is refused as well.
    json parsed = json::parse(files->getStringFromFile(path), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        logf(LogLevel::Warn, "PreferenceStore: '%s' is corrupt, starting empty", path.c_str());
        return;
    }
    _values = std::move(parsed);
}

// The pointer leads into `_values`, so it holds only under the lock and until the next change.
const json* PreferenceStore::find(const std::string& key) {
    ensureLoaded();
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &*it;
}

bool PreferenceStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard lock(_mutex);
    const json* v = find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        const auto& text = v->get_ref<const std::string&>();
        if (text == "true") return true;
        if (text == "false") return false;
    }
    // Other text counts by its number: "0" is false, "2" is true, and "yes" gives the default.
    auto d = asDouble(*v);
    return d ? *d != 0.0 : defaultValue;
}

int PreferenceStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard lock(_mutex);
    const json* v = find(key);
    auto i = v ? asInt64(*v) : std::nullopt;
    if (!i) return defaultValue;
    // Values too large for an int stop at the limit instead of wrapping: 5000000000 reads as
    // 2147483647.
    return static_cast<int>(std::clamp<int64_t>(*i, INT_MIN, INT_MAX));
}

int64_t PreferenceStore::getInt64ForKey(const std::string& key, int64_t defaultValue) {
    std::lock_guard lock(_mutex);
    const json* v = find(key);
    auto i = v ? asInt64(*v) : std::nullopt;
    return i ? *i : defaultValue;
}

float PreferenceStore::getFloatForKey(const std::string& key, float defaultValue) {
    // Takes no lock here, because getDoubleForKey locks the same mutex.
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double PreferenceStore::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard lock(_mutex);
    const json* v = find(key);
    auto d = v ? asDouble(*v) : std::nullopt;
    return d ? *d : defaultValue;
}

std::string PreferenceStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(_mutex);
    const json* v = find(key);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_boolean()) return v->get<bool>() ? "true" : "false";
    if (v->is_number()) return v->dump();
    return defaultValue;
}

void PreferenceStore::set(const std::string& key, json value) {
    std::lock_guard lock(_mutex);
    // Must come before the change: otherwise the save would write an object without the keys
    // already in the file. When the save fails, the value stays in memory and the next change or
    // flush tries again.
    ensureLoaded();
    _values[key] = std::move(value);
    _dirty = true;
    flushLocked();
}

void PreferenceStore::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void PreferenceStore::setIntegerForKey(const std::string& key, int value) { set(key, value); }
void PreferenceStore::setInt64ForKey(const std::string& key, int64_t value) { set(key, value); }
void PreferenceStore::setFloatForKey(const std::string& key, float value) { set(key, value); }
void PreferenceStore::setDoubleForKey(const std::string& key, double value) { set(key, value); }
void PreferenceStore::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

void PreferenceStore::deleteValueForKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    ensureLoaded();
    // An absent key leaves the file untouched.
    if (_values.erase(key) == 0) return;
    _dirty = true;
    flushLocked();
}

void PreferenceStore::deleteAll() {
    std::lock_guard lock(_mutex);
    // Needed even though the values are thrown away: it sets the path that flushLocked writes to.
    ensureLoaded();
    _values = json::object();
    _dirty = true;
    flushLocked();
}

bool PreferenceStore::flush() {
    std::lock_guard lock(_mutex);
    ensureLoaded();
    return flushLocked();
}

bool PreferenceStore::flushLocked() {
    if (!_dirty) return true;
    // Text that is not UTF-8 is written with replacement characters rather than failing the save.
    std::string text = _values.dump(-1, ' ', false, json::error_handler_t::replace);
    if (!FileUtils::getInstance()->writeStringToFile(text, _loadedPath)) {
        logf(LogLevel::Warn, "PreferenceStore: saving '%s' failed", _loadedPath.c_str());
        return false;
    }
    _dirty = false;
    return true;
}

}  // namespace engine
