#pragma once
// Base of every SQLite database of the game. `open` opens a file of the writable folder and keeps
// the schema version in the database's user version: a stored version of 0 (a new file) calls
// `createTables`, any other calls `updateTables` with it, then the subclass's version is stored.
// Statements run in one call each (prepare, bind, step, finalize). Values always go in as bound
// parameters, never into the SQL text. Every failure is logged and reported as the analytics
// event "Db_error" {"type", "err"} (types "open", "prepare", "exeSql", "bindInt", "bindText",
// "bindBlob"); callers only see false, 0 or a cursor without a statement. A failed bind stops its
// statement: nothing runs with a value missing. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <sqlite3.h>

#include "framework/storage/Cursor.h"
#include "framework/storage/DataRef.h"

namespace kavren {

// A value bound at run time, for statements whose number of values is known only then.
using DbValue = std::variant<int, std::string, std::vector<uint8_t>>;

class BaseDbHelper {
public:
    explicit BaseDbHelper(int version) : _version(version) {}
    virtual ~BaseDbHelper();
    BaseDbHelper(const BaseDbHelper&) = delete;
    BaseDbHelper& operator=(const BaseDbHelper&) = delete;

    // Opens `fileName` in the writable folder and runs the version step. False, with no table
    // step, when the file cannot be opened or its version cannot be read.
    bool open(const std::string& fileName);
    bool isOpen() const { return _db != nullptr; }

    // "PRAGMA user_version", 0 when it cannot be read.
    int getVersion();
    void setVersion(int version);
    void reportError(const std::string& type, const std::string& err);

    // True when the statement ran to completion.
    template <class... Args>
    bool execSql(const std::string& sql, const Args&... args) {
        sqlite3_stmt* stmt = prepare(sql, sizeof...(Args));
        if (!stmt) return false;
        if (!bindArg(stmt, 1, args...)) return discard(stmt);
        return run(stmt);
    }
    bool execSqlValues(const std::string& sql, const std::vector<DbValue>& values);

    // Never null; holds no statement when preparing or binding failed.
    template <class... Args>
    std::unique_ptr<Cursor> query(const std::string& sql, const Args&... args) {
        sqlite3_stmt* stmt = prepare(sql, sizeof...(Args));
        if (stmt && !bindArg(stmt, 1, args...)) {
            discard(stmt);
            stmt = nullptr;
        }
        return std::make_unique<Cursor>(stmt);
    }
    // Column 0 of the first row, 0 when there is none.
    template <class... Args>
    int queryInt(const std::string& sql, const Args&... args) {
        auto cursor = query(sql, args...);
        return cursor->next() ? cursor->getInt(0) : 0;
    }
    // The same with a list of values known only at run time (at most getMaxBoundValues(): callers
    // split longer lists).
    std::unique_ptr<Cursor> queryValues(const std::string& sql, const std::vector<DbValue>& values);
    int queryIntValues(const std::string& sql, const std::vector<DbValue>& values);

    // Each binds at `index` and reports a failure; the caller then finalizes the statement.
    // Byte vectors and buffers are copied; an empty one binds as a NULL BLOB.
    bool bindArg(sqlite3_stmt* stmt, int index, int value);
    bool bindArg(sqlite3_stmt* stmt, int index, const std::string& value);
    bool bindArg(sqlite3_stmt* stmt, int index, const char* value);
    bool bindArg(sqlite3_stmt* stmt, int index, const std::vector<uint8_t>& value);
    bool bindArg(sqlite3_stmt* stmt, int index, const DataRef* value);
    bool bindArg(sqlite3_stmt* stmt, int index, const DbValue& value);
    // A double would silently lose its fraction through the int overload.
    bool bindArg(sqlite3_stmt* stmt, int index, double value) = delete;
    bool bindArg(sqlite3_stmt*, int) { return true; }
    // The first value at `index`, the others at the next indexes; stops at the first failure.
    template <class First, class... Rest>
        requires(sizeof...(Rest) > 0)
    bool bindArg(sqlite3_stmt* stmt, int index, const First& first, const Rest&... rest) {
        return bindArg(stmt, index, first) && bindArg(stmt, index + 1, rest...);
    }

    // Runs `work` inside a savepoint (so it nests in an open transaction): kept when `work` gives
    // true, rolled back otherwise. False when `work` failed or the savepoint could not be kept.
    bool runInTransaction(const std::function<bool()>& work);
    // Rows changed by the last completed write.
    int getChanges() const { return _db ? sqlite3_changes(_db) : 0; }
    // Most values one statement may bind.
    int getMaxBoundValues() const;
    sqlite3* getDb() const { return _db; }

protected:
    virtual void createTables() = 0;
    virtual void updateTables(int storedVersion) = 0;

private:
    // The statement, or null after reporting why not. A statement that takes more values than
    // `valueCount` is refused, so it never runs with a parameter left NULL.
    sqlite3_stmt* prepare(const std::string& sql, size_t valueCount);
    bool run(sqlite3_stmt* stmt);
    bool discard(sqlite3_stmt* stmt);
    // The statement with every value bound, or null after reporting why not.
    sqlite3_stmt* prepareValues(const std::string& sql, const std::vector<DbValue>& values);
    bool readVersion(int& version);
    bool bindFailed(int rc, int index, const char* type);
    std::string errorMessage() const;

    int _version = 0;
    sqlite3* _db = nullptr;
};

}  // namespace kavren
