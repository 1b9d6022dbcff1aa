/*
 * Adds time-limited counts on top of a plain key-value store. A list is parsed from the key's text
 * on each read, expired entries are dropped, and a change rewrites the whole text. Changing one
 * entry is therefore a read, edit and write of the full list, and the lookups, totals and
 * additions all start from the same filtered read.
 */
#include "framework/storage/UserProperty.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Clock.h"
#include "framework/base/Json.h"

namespace kavren {

namespace {

int64_t currentSecond() { return static_cast<int64_t>(std::floor(engine::Clock::systemSeconds())); }

// With `now` at 100, an entry with t 99 is expired, while 100 and -1 are kept.
bool isExpired(const TimeLimitedValue& entry, int64_t now) { return entry.t != -1 && entry.t < now; }

// Expiries below 1 never pass; the others are kept in ascending order before them.
bool expiresLater(const TimeLimitedValue& entry, int expiry) {
    // Finds the insertion point: with entries 100, 300 and -1, a new 200 lands before 300, a new
    // 400 before -1.
    return entry.t < 1 || (expiry >= 1 && entry.t > expiry);
}

}  // namespace

UserProperty* UserProperty::shared() {
    static UserProperty instance;
    // A static initializer runs once, so the file is opened on the first call only; a failed
    // opening is not tried again here.
    static const bool opened = instance.init();
    (void)opened;
    return &instance;
}

// The existence check queries the table itself and runs first, so a stored 0 counts as present and
// is kept.
bool UserProperty::initValueIfNotExist(const std::string& key, int value) {
    return !isExist(key) && set(key, value);
}

bool UserProperty::initValueIfNotExist(const std::string& key, const std::string& value) {
    return !isExist(key) && set(key, value);
}

bool UserProperty::initValueIfNotExist(const std::string& key, int count, int expiry) {
    return !isExist(key) && set(key, count, expiry);
}

bool UserProperty::initValueIfNotExist(const std::string& key, const std::vector<TimeLimitedValue>& list) {
    return !isExist(key) && set(key, list);
}

std::vector<TimeLimitedValue> UserProperty::getTimeLimitedProperty(const std::string& key) {
    // Filtering happens on the returned list only; the stored text keeps its expired entries until
    // the next write of this key.
    std::vector<TimeLimitedValue> list;
    const std::string text = getString(key);
    if (text.empty()) return list;
    const nlohmann::json parsed = parseJson(text);
    if (!parsed.is_array()) return list;
    const int64_t now = currentSecond();
    for (const auto& element : parsed) {
        TimeLimitedValue entry{opt<int>(element, "c", 0), opt<int>(element, "t", -1)};
        if (!isExpired(entry, now)) list.push_back(entry);
    }
    return list;
}

int UserProperty::getTimeLimitedValue(const std::string& key, int expiry) {
    for (const auto& entry : getTimeLimitedProperty(key))
        if (entry.t == expiry) return entry.c;
    return 0;
}

TimeLimitedValue UserProperty::getFirstTimeLimitedValue(const std::string& key) {
    auto list = getTimeLimitedProperty(key);
    return list.empty() ? TimeLimitedValue{} : list.front();
}

int UserProperty::getTimeLimitedTotalCount(const std::string& key) {
    int64_t total = 0;
    for (const auto& entry : getTimeLimitedProperty(key)) total += entry.c;
    // Summed in 64 bits so that large counts cannot overflow on the way; only the result is
    // clamped.
    return clampToInt(total);
}

bool UserProperty::set(const std::string& key, int count, int expiry) {
    auto list = getTimeLimitedProperty(key);
    auto same = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.t == expiry; });
    if (same != list.end()) {
        if (count != 0 || expiry < 1)
            same->c = count;
        else
            list.erase(same);
    } else {
        // Inserting before the first later entry keeps an ordered list ordered; when nothing
        // expires later, the new entry goes to the end.
        auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return expiresLater(e, expiry); });
        list.insert(at, TimeLimitedValue{count, expiry});
    }
    return set(key, list);
}

bool UserProperty::set(const std::string& key, const std::vector<TimeLimitedValue>& list) {
    nlohmann::json array = nlohmann::json::array();
    // The JSON library reads a braced list of pairs that start with a string as an object, giving
    // {"c":3,"t":-1}. An empty list is stored as "[]", so the key still exists.
    for (const auto& entry : list) array.push_back({{"c", entry.c}, {"t", entry.t}});
    return set(key, array.dump());
}

bool UserProperty::addTimeLimitedProperty(const std::string& key, int count, int expiry) {
    // An expired or missing entry contributes 0: adding 5 to a live 3 stores 8, to an expired one
    // 5. The sum is formed in 64 bits, then clamped.
    return set(key, clampToInt(static_cast<int64_t>(count) + getTimeLimitedValue(key, expiry)), expiry);
}

}  // namespace kavren
