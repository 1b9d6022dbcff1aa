/*
 * Stores keyed integers and texts in SQLite and mirrors the rows in a JSON object. Full loads and
 * single-row loads both go through `cacheRow`, which picks whether a key shows its text or its
 * integer. The setters funnel into `writeRows`, which cuts the rows into chunks, runs one upsert
 * for each and then updates the mirror. Reads look in the mirror first and fetch the one row when
 * the key is absent there.
 */
#include "framework/storage/UserPropertyDB.h"

#include <algorithm>
#include <iterator>

#include "framework/base/GameLinks.h"

namespace kavren {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS properties (key TEXT NOT NULL,int_value INTEGER,string_value TEXT,"
    "PRIMARY KEY(key));";

const char* columnOf(bool text) { return text ? "string_value" : "int_value"; }

// The upsert of `rows` rows of (key, value): every key is inserted or its row updated, so a key
// the cache has never seen is written all the same.
std::string upsertSql(size_t rows, const char* column, const char* update) {
    // Two rows for int_value give "INSERT INTO properties (key,int_value) VALUES (?,?),(?,?) ON
    // CONFLICT(key) DO UPDATE SET ...;". The column not named is NULL in a new row and keeps its
    // value in an existing one.
    std::string sql = "INSERT INTO properties (key,";
    sql += column;
    sql += ") VALUES ";
    for (size_t i = 0; i < rows; ++i) sql += i ? ",(?,?)" : "(?,?)";
    sql += " ON CONFLICT(key) DO UPDATE SET ";
    sql += update;
    sql += ";";
    return sql;
}

}  // namespace

bool UserPropertyDB::init(const std::string& fileName) {
    return open(fileName) && loadProperties();
}

void UserPropertyDB::createTables() { execSql(kCreateTable); }

bool UserPropertyDB::loadProperties() {
    // The column order matters: `cacheRow` is told below that the integer is column 1 and the text
    // column 2.
    auto rows = query("SELECT key, int_value, string_value FROM properties");
    if (!rows->hasStatement()) return false;
    // Cleared only once the query is prepared, so a failure before this point leaves the former
    // copy in place. A step failing midway keeps the rows read so far.
    _cache = nullptr;
    while (rows->next()) cacheRow(rows->getString(0), *rows, 1, 2);
    return !rows->failed();
}

void UserPropertyDB::cacheRow(const std::string& key, const Cursor& row, int intColumn, int textColumn) {
    if (!_cache.is_object()) _cache = nlohmann::json::object();
    // Only NULL counts as having no text; an empty string is a text and hides the integer. A NULL
    // integer is cached as 0.
    if (row.isNullText(textColumn))
        _cache[key] = row.getInt64(intColumn);
    else
        _cache[key] = row.getString(textColumn);
}

bool UserPropertyDB::loadRow(const std::string& key) {
    auto row = query("SELECT int_value, string_value FROM properties WHERE key=?", key);
    // No row and a failed query look the same here; both leave the copy unchanged.
    if (!row->next()) return false;
    cacheRow(key, *row, 0, 1);
    return true;
}

int UserPropertyDB::getIntValue(const std::string& key) {
    // The key must be in the copy before `_cache[key]` is used, because indexing a missing key
    // would insert a null entry.
    if (!(_cache.is_object() && _cache.contains(key)) && !loadRow(key)) return 0;
    const auto& value = _cache[key];
    // Additions are done by SQLite in 64 bits, so a stored value may exceed int: 2147483647 plus 1
    // is kept as 2147483648 but reads as 2147483647.
    if (value.is_number_integer()) return clampToInt(value.get<int64_t>());
    // A text row may still carry an integer of its own.
    return queryInt("SELECT int_value FROM properties WHERE key=?", key);
}

std::string UserPropertyDB::getStringValue(const std::string& key) {
    // A missing key is not cached: the copy holds stored rows only.
    if (!(_cache.is_object() && _cache.contains(key)) && !loadRow(key)) return {};
    const auto& value = _cache[key];
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string UserPropertyDB::queryString(const std::string& key) {
    auto row = query("SELECT string_value FROM properties WHERE key=?", key);
    return row->next() ? row->getString(0) : std::string();
}

bool UserPropertyDB::setIntValue(const std::string& key, int value) {
    return writeRows(std::map<std::string, int>{{key, value}}, Write::SetInt);
}

bool UserPropertyDB::addIntValue(const std::string& key, int delta) {
    return writeRows(std::map<std::string, int>{{key, delta}}, Write::AddInt);
}

bool UserPropertyDB::setStringValue(const std::string& key, const std::string& value) {
    return writeRows(std::map<std::string, std::string>{{key, value}}, Write::SetText);
}

bool UserPropertyDB::updateIntValues(const std::map<std::string, int>& values) {
    return writeRows(values, Write::SetInt);
}

bool UserPropertyDB::updateStringValues(const std::map<std::string, std::string>& values) {
    return writeRows(values, Write::SetText);
}

template <class Map>
bool UserPropertyDB::writeRows(const Map& rows, Write how) {
    if (rows.empty()) return true;
    // A row binds two values, its key and its value, hence the halving. A limit of 999 gives 499
    // rows per statement, so 1000 rows go out as 499, 499 and 2. The lower bound of 1 keeps the
    // loop below advancing.
    const size_t perStatement = std::max<size_t>(1, static_cast<size_t>(std::max(0, getMaxBoundValues())) / 2);
    bool ok = false;
    if (rows.size() <= perStatement) {
        ok = writeChunk(rows.begin(), rows.end(), rows.size(), how);
    } else {
        // Several statements need the transaction so that a failure in a later chunk does not
        // leave the earlier ones written.
        ok = runInTransaction([&] {
            for (auto it = rows.begin(); it != rows.end();) {
                size_t count = std::min(perStatement, static_cast<size_t>(std::distance(it, rows.end())));
                auto end = std::next(it, static_cast<std::ptrdiff_t>(count));
                if (!writeChunk(it, end, count, how)) return false;
                it = end;
            }
            return true;
        });
    }
    // Done after the commit rather than per chunk, so a batch that fails midway leaves no trace in
    // the copy.
    if (ok)
        for (const auto& [key, value] : rows) cacheWrite(key, value, how);
    return ok;
}

template <class It>
bool UserPropertyDB::writeChunk(It begin, It end, size_t count, Write how) {
    // `excluded` is the row the insert tried to add. Adding 3 to a stored 5 gives 8, to a NULL
    // integer 3; a key without a row is simply inserted with 3.
    const char* update = how == Write::SetInt   ? "int_value=excluded.int_value"
                         : how == Write::AddInt ? "int_value=COALESCE(int_value,0)+excluded.int_value"
                                                : "string_value=excluded.string_value";
    std::vector<DbValue> values;
    values.reserve(count * 2);
    for (It it = begin; it != end; ++it) {
        // Key then value, matching the order of each (?,?) pair.
        values.emplace_back(it->first);
        values.emplace_back(it->second);
    }
    if (!execSqlValues(upsertSql(count, columnOf(how == Write::SetText), update), values)) return false;
    // A trigger or a rule may drop a row without an error; that is no successful write.
    const int changed = getChanges();
    // The keys come from a map and are distinct, so each one accounts for exactly one inserted or
    // updated row.
    if (changed == static_cast<int>(count)) return true;
    reportError("exeSql", std::to_string(changed) + " of " + std::to_string(count) + " rows written");
    return false;
}

template <class V>
void UserPropertyDB::cacheWrite(const std::string& key, const V& value, Write how) {
    if (!_cache.is_object()) _cache = nlohmann::json::object();
    auto it = _cache.find(key);
    if constexpr (std::is_same_v<V, std::string>) {
        _cache[key] = value;
    } else {
        // A row with text stays text in the copy, as it would after loading it again.
        if (it != _cache.end() && it->is_string()) return;
        if (how == Write::SetInt) {
            _cache[key] = static_cast<int64_t>(value);
        } else if (it != _cache.end()) {
            // The copy held the value from before the write, so the delta is applied here too.
            _cache[key] = it->get<int64_t>() + value;
        } else if (!loadRow(key)) {
            _cache[key] = static_cast<int64_t>(value);  // not readable back; the sum is the best guess
        }
    }
}

bool UserPropertyDB::isKeyExist(const std::string& key) {
    auto row = query("SELECT COUNT(*) FROM properties WHERE key=?", key);
    // COUNT(*) yields a row even for an absent key, so getting none means the query failed.
    return !row->next() || row->getInt(0) > 0;
}

bool UserPropertyDB::isEmpty() {
    auto row = query("SELECT COUNT(*) FROM properties");
    if (row->next()) return row->getInt(0) == 0;
    sendEvent("Prop_db_check_error");
    return false;
}

bool UserPropertyDB::clearData() {
    if (!execSql("DELETE FROM properties")) return false;
    _cache = nlohmann::json::object();
    return true;
}

}  // namespace kavren
