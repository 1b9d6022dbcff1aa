#pragma once
// Owns one prepared statement (or none, when preparing it failed) and reads its rows: `next` steps
// to a row, the getters read columns of that row. Without a statement, before the first row, after
// the last one or for a column out of range, every getter gives its empty value (0, "", null), so
// a failed query reads as an empty result. A step that fails is logged and reported as "Db_error"
// of type "exeSql". The statement is finalized with the cursor.
#include <cstdint>
#include <limits>
#include <string>

#include <sqlite3.h>

namespace kavren {

// Wider integers saturate instead of wrapping.
inline int clampToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Logs nothing; sends "Db_error" {"type": type, "err": err}.
void reportDbError(const std::string& type, const std::string& err);

class Cursor {
public:
    explicit Cursor(sqlite3_stmt* stmt = nullptr) : _stmt(stmt) {}
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // True while a row is available. Once the rows end (or stepping fails) it stays false: the
    // statement is never run a second time.
    bool next();
    // Result columns of the statement (not rows).
    int getCount() const;

    int getInt(int column) const { return clampToInt(getInt64(column)); }
    int64_t getInt64(int column) const;
    // Empty for NULL.
    std::string getString(int column) const;
    // Readers of nullable text columns ask this first; true without a row.
    bool isNullText(int column) const;
    // The BLOB's bytes with their count in `size` (null and 0 for NULL); without a row, null with
    // `size` untouched.
    const uint8_t* getBlob(int column, int& size) const;

    bool hasStatement() const { return _stmt != nullptr; }
    // Whether stepping stopped on an error rather than at the end of the rows.
    bool failed() const { return _failed; }

private:
    bool readable(int column) const;

    sqlite3_stmt* _stmt = nullptr;
    bool _onRow = false;
    bool _finished = false;
    bool _failed = false;
};

}  // namespace kavren
