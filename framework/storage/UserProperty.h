#pragma once
// The process-wide store of the player's counters and small values ("properties.db"), reached
// through `shared()`; tests may make their own. Reads are served from the database's in-memory
// copy; a key that is not stored reads as 0, false or empty text. Writes return false when SQLite
// failed (already reported as "Db_error"), and then change nothing. Bools are stored as 1 and 0.
// Time-limited counts: a key's text holds a compact JSON list [{"c":count,"t":expiry}, ...],
// expiry in Unix seconds (from engine::Clock) or -1 for never; an entry is gone once its expiry
// is earlier than the current second, and one expiring exactly now still counts. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/storage/UserPropertyDB.h"

namespace kavren {

struct TimeLimitedValue {
    int c = 0;
    int t = -1;
    bool operator==(const TimeLimitedValue&) const = default;
};

class UserProperty {
public:
    // Created on first use, opening "properties.db" in the writable folder; lives until exit.
    static UserProperty* shared();

    UserProperty() : _db(std::make_unique<UserPropertyDB>()) {}
    // Opens the file and loads every row; false when it could not (the store stays usable: reads
    // give nothing, writes fail and are reported).
    bool init(const std::string& fileName = UserPropertyDB::kFileName) { return _db->init(fileName); }

    int getInt(const std::string& key) { return _db->getIntValue(key); }
    bool getBool(const std::string& key) { return getInt(key) == 1; }
    std::string getString(const std::string& key) { return _db->getStringValue(key); }

    bool set(const std::string& key, int value) { return _db->setIntValue(key, value); }
    bool set(const std::string& key, bool value) { return _db->setIntValue(key, value ? 1 : 0); }
    bool set(const std::string& key, const std::string& value) { return _db->setStringValue(key, value); }
    // Without it a literal would pick the bool overload.
    bool set(const std::string& key, const char* value) { return set(key, std::string(value ? value : "")); }
    bool add(const std::string& key, int delta) { return _db->addIntValue(key, delta); }

    bool isExist(const std::string& key) { return _db->isKeyExist(key); }
    // Each stores its value only when the key has no row; true when it stored it now.
    bool initValueIfNotExist(const std::string& key, int value);
    bool initValueIfNotExist(const std::string& key, const std::string& value);
    bool initValueIfNotExist(const std::string& key, const char* value) {
        return initValueIfNotExist(key, std::string(value ? value : ""));
    }
    bool initValueIfNotExist(const std::string& key, int count, int expiry);
    bool initValueIfNotExist(const std::string& key, const std::vector<TimeLimitedValue>& list);

    const nlohmann::json& getAll() const { return _db->getCache(); }
    bool isEmpty() { return _db->isEmpty(); }
    bool clearData() { return _db->clearData(); }
    // All keys written, or none.
    bool updateProperties(const std::map<std::string, int>& values) { return _db->updateIntValues(values); }
    bool updateProperties(const std::map<std::string, std::string>& values) {
        return _db->updateStringValues(values);
    }

    // The list without expired entries; a text that is not a JSON list gives an empty one.
    std::vector<TimeLimitedValue> getTimeLimitedProperty(const std::string& key);
    // The count of the entry with exactly this expiry, 0 when none.
    int getTimeLimitedValue(const std::string& key, int expiry);
    // {0, -1} when the list is empty.
    TimeLimitedValue getFirstTimeLimitedValue(const std::string& key);
    int getTimeLimitedTotalCount(const std::string& key);
    // Sets the entry of this expiry and writes the list back without expired entries: a count of
    // 0 removes an expiring entry (one of -1 or 0 keeps it at 0); a new entry goes in expiry order,
    // never-expiring entries last.
    bool set(const std::string& key, int count, int expiry);
    bool set(const std::string& key, const std::vector<TimeLimitedValue>& list);
    // Adds to the entry of this expiry, creating it when missing.
    bool addTimeLimitedProperty(const std::string& key, int count, int expiry);

    UserPropertyDB* getDb() const { return _db.get(); }

private:
    std::unique_ptr<UserPropertyDB> _db;
};

}  // namespace kavren
