#pragma once
// The player property table of "properties.db" (schema version 1): one row per key with an
// integer column and a text column. Keeps an in-memory JSON copy of every row (a key maps to its
// text when the row has one, else to its integer), so reads do not touch the file. Every write is
// one statement that inserts the key or updates its row; the copy changes only after SQLite
// reports every row written. Writes return false on failure (already reported as "Db_error").
// A key or value is bound as a parameter, so any text (quotes, ";") is stored verbatim.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/storage/BaseDbHelper.h"

namespace kavren {

class UserPropertyDB : public BaseDbHelper {
public:
    static constexpr const char* kFileName = "properties.db";
    static constexpr int kVersion = 1;

    UserPropertyDB() : BaseDbHelper(kVersion) {}

    // Opens the file in the writable folder and loads every row; false when that failed (reads
    // then give 0 or empty text, writes fail and are reported).
    bool init(const std::string& fileName = kFileName);
    bool loadProperties();

    // Null until a row is loaded or written, then an object.
    const nlohmann::json& getCache() const { return _cache; }

    int getIntValue(const std::string& key);
    bool setIntValue(const std::string& key, int value);
    // A new key starts at `delta`.
    bool addIntValue(const std::string& key, int delta);
    // Empty when absent or when the key holds an int.
    std::string getStringValue(const std::string& key);
    bool setStringValue(const std::string& key, const std::string& value);
    // The stored text, read from the file.
    std::string queryString(const std::string& key);
    // A key whose existence cannot be checked counts as present, so it is never overwritten as new.
    bool isKeyExist(const std::string& key);
    // False, and "Prop_db_check_error" sent, when the rows cannot be counted.
    bool isEmpty();
    // Writes every key, new or stored, all or none. Batches beyond SQLite's limit of bound values
    // are split into statements inside one transaction. An empty map succeeds at once.
    bool updateIntValues(const std::map<std::string, int>& values);
    bool updateStringValues(const std::map<std::string, std::string>& values);
    bool clearData();

protected:
    void createTables() override;
    void updateTables(int storedVersion) override {}

private:
    enum class Write { SetInt, AddInt, SetText };
    template <class Map>
    bool writeRows(const Map& rows, Write how);
    template <class It>
    bool writeChunk(It begin, It end, size_t count, Write how);
    template <class V>
    void cacheWrite(const std::string& key, const V& value, Write how);
    // Reads a key the copy lacks into it; false when there is no row.
    bool loadRow(const std::string& key);
    void cacheRow(const std::string& key, const Cursor& row, int intColumn, int textColumn);

    nlohmann::json _cache;
};

}  // namespace kavren
