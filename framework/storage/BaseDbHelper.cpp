/*
 * Opens an SQLite file, brings its schema up to date and runs statements on it. Each statement
 * passes through prepare, which checks the text and the number of values, then through bindArg for
 * each value, and ends either in run, which steps and finalizes it, or in a Cursor that reads the
 * rows. Failures along the way are reported where they happen, so callers need only look at the
 * result. The table steps run inside open with the connection already in place, so subclasses can
 * use execSql and query there.
 */
#include "framework/storage/BaseDbHelper.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace kavren {

namespace {

constexpr const char* kNotOpen = "database is not open";

// What follows the first statement, if anything but blanks and semicolons.
bool hasSecondStatement(const char* tail) {
    // Blanks and semicolons after the statement pass, as in "SELECT 1; ;". Other text counts as a
    // second statement, a trailing SQL comment included.
    for (; tail && *tail; ++tail)
        if (*tail != ';' && !std::isspace(static_cast<unsigned char>(*tail))) return true;
    return false;
}

}  // namespace

BaseDbHelper::~BaseDbHelper() {
    // Closing a null handle does nothing. SQLite refuses to close a connection that still has
    // unfinalized statements, so they must be finalized before the helper goes away.
    sqlite3_close(_db);
}

bool BaseDbHelper::open(const std::string& fileName) {
    // Opening again replaces the current connection.
    if (_db) {
        sqlite3_close(_db);
        _db = nullptr;
    }
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + fileName;
    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        engine::log(engine::LogLevel::Error, "failed to open db");
        reportError("open", std::to_string(rc));
        // A half-open handle would only fail later with less useful messages.
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    int stored = 0;
    // A version that cannot be read is no new database: creating tables on it could do harm.
    if (!readVersion(stored)) return false;
    // With version 3, a new file reads 0, gets createTables and is stored as 3; the next open
    // calls updateTables(3). An updateTables must therefore accept the current version as well as
    // older ones.
    if (stored == 0)
        createTables();
    else
        updateTables(stored);
    // Stored after the table step, so that step still finds the old number in the database.
    setVersion(_version);
    return true;
}

bool BaseDbHelper::readVersion(int& version) {
    auto cursor = query("PRAGMA user_version;");
    if (!cursor->next()) return false;
    version = cursor->getInt(0);
    return true;
}

int BaseDbHelper::getVersion() {
    int version = 0;
    return readVersion(version) ? version : 0;
}

void BaseDbHelper::setVersion(int version) {
    // A PRAGMA takes no bound parameters; the text holds only a formatted integer.
    execSql("PRAGMA user_version = " + std::to_string(version) + ";");
}

void BaseDbHelper::reportError(const std::string& type, const std::string& err) {
    reportDbError(type, err);
}

std::string BaseDbHelper::errorMessage() const { return _db ? sqlite3_errmsg(_db) : kNotOpen; }

// On success the caller owns the statement and must finalize it, through run, discard or a Cursor.
sqlite3_stmt* BaseDbHelper::prepare(const std::string& sql, size_t valueCount) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    std::string error;
    if (!_db) {
        error = kNotOpen;
    } else if (sqlite3_prepare_v2(_db, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK) {
        error = errorMessage();
    } else if (!stmt) {
        error = "no statement in the text";
    } else if (hasSecondStatement(tail)) {
        // sqlite3_prepare_v2 compiles only the first statement, so the rest of the text would
        // otherwise be dropped silently.
        error = "more than one statement in the text";
    } else if (static_cast<size_t>(sqlite3_bind_parameter_count(stmt)) > valueCount) {
        // "VALUES (?, ?)" with one value is refused here, as 2 is more than 1. A surplus value
        // passes this test and fails later, when SQLite rejects its index.
        error = "statement takes " + std::to_string(sqlite3_bind_parameter_count(stmt)) + " values, " +
                std::to_string(valueCount) + " given";
    } else {
        return stmt;
    }
    // Reached on failure only; finalizing a null statement is harmless.
    sqlite3_finalize(stmt);
    engine::logf(engine::LogLevel::Error, "[DB] prepare failed: %s", error.c_str());
    engine::logf(engine::LogLevel::Error, "[DB] sql: %s", sql.c_str());
    reportError("prepare", error);
    return nullptr;
}

// Takes over the statement and finalizes it on each path. It steps once, so a first row already
// counts as success and is not read.
bool BaseDbHelper::run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        sqlite3_finalize(stmt);
        return true;
    }
    // Read before finalizing, which may leave a vaguer message behind.
    const std::string error = errorMessage();
    sqlite3_finalize(stmt);
    engine::logf(engine::LogLevel::Error, "[DB] exeSql failed: %s", error.c_str());
    reportError("exeSql", error);
    return false;
}

// Returns false so that execSql can finalize and fail in one expression.
bool BaseDbHelper::discard(sqlite3_stmt* stmt) {
    sqlite3_finalize(stmt);
    return false;
}

sqlite3_stmt* BaseDbHelper::prepareValues(const std::string& sql, const std::vector<DbValue>& values) {
    sqlite3_stmt* stmt = prepare(sql, values.size());
    if (!stmt) return nullptr;
    for (size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1, the vector from 0.
        if (!bindArg(stmt, static_cast<int>(i) + 1, values[i])) {
            discard(stmt);
            return nullptr;
        }
    }
    return stmt;
}

bool BaseDbHelper::execSqlValues(const std::string& sql, const std::vector<DbValue>& values) {
    sqlite3_stmt* stmt = prepareValues(sql, values);
    return stmt && run(stmt);
}

std::unique_ptr<Cursor> BaseDbHelper::queryValues(const std::string& sql, const std::vector<DbValue>& values) {
    return std::make_unique<Cursor>(prepareValues(sql, values));
}

int BaseDbHelper::queryIntValues(const std::string& sql, const std::vector<DbValue>& values) {
    auto cursor = queryValues(sql, values);
    return cursor->next() ? cursor->getInt(0) : 0;
}

// Returns true when the bind succeeded, despite the name, so the bindArg overloads can return its
// result directly.
bool BaseDbHelper::bindFailed(int rc, int index, const char* type) {
    if (rc == SQLITE_OK) return true;
    const std::string error = errorMessage();
    engine::logf(engine::LogLevel::Error, "bind %d arg failed: %s", index, error.c_str());
    reportError(type, error);
    return false;
}

bool BaseDbHelper::bindArg(sqlite3_stmt* stmt, int index, int value) {
    return bindFailed(sqlite3_bind_int(stmt, index, value), index, "bindInt");
}

bool BaseDbHelper::bindArg(sqlite3_stmt* stmt, int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. The const char* overload
    // depends on this, because its string is a temporary. The explicit length keeps embedded zero
    // bytes.
    return bindFailed(sqlite3_bind_text64(stmt, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
                      index, "bindText");
}

bool BaseDbHelper::bindArg(sqlite3_stmt* stmt, int index, const char* value) {
    // A null pointer is bound as an empty text, not as NULL.
    return bindArg(stmt, index, std::string(value ? value : ""));
}

bool BaseDbHelper::bindArg(sqlite3_stmt* stmt, int index, const std::vector<uint8_t>& value) {
    // A zero-length BLOB would be stored as an empty value, not as NULL.
    int rc = value.empty() ? sqlite3_bind_null(stmt, index)
                           : sqlite3_bind_blob64(stmt, index, value.data(), value.size(), SQLITE_TRANSIENT);
    return bindFailed(rc, index, "bindBlob");
}

bool BaseDbHelper::bindArg(sqlite3_stmt* stmt, int index, const DataRef* value) {
    if (!value) return bindFailed(sqlite3_bind_null(stmt, index), index, "bindBlob");
    return bindArg(stmt, index, value->getData().bytes());
}

bool BaseDbHelper::bindArg(sqlite3_stmt* stmt, int index, const DbValue& value) {
    // Overload resolution picks the int, text or byte version from the alternative held.
    return std::visit([&](const auto& v) { return bindArg(stmt, index, v); }, value);
}

bool BaseDbHelper::runInTransaction(const std::function<bool()>& work) {
    if (!execSql("SAVEPOINT kavren_batch;")) return false;
    // A failed RELEASE falls through to the rollback, just like failed work.
    if (work() && execSql("RELEASE kavren_batch;")) return true;
    execSql("ROLLBACK TO kavren_batch;");
    // ROLLBACK TO undoes the changes but leaves the savepoint open; this RELEASE removes it. In
    // nested calls the shared name refers to the innermost savepoint.
    execSql("RELEASE kavren_batch;");
    return false;
}

int BaseDbHelper::getMaxBoundValues() const {
    // A limit of -1 asks for the current value without changing it.
    return _db ? sqlite3_limit(_db, SQLITE_LIMIT_VARIABLE_NUMBER, -1) : 0;
}

}  // namespace kavren
