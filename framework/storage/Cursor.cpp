/*
 * Walks the rows of one SQLite statement and hands out column values. `next` alone steps the
 * statement and sets the row flag; `readable` tests that flag and the column range before a value
 * is read, so bad reads turn into empty values. An error ends the walk just as the last row does.
 */
#include "framework/storage/Cursor.h"

#include "engine/base/Log.h"
#include "framework/base/GameLinks.h"

namespace kavren {

void reportDbError(const std::string& type, const std::string& err) {
    sendEvent("Db_error", {{"type", type}, {"err", err}});
}

Cursor::~Cursor() {
    if (_stmt) sqlite3_finalize(_stmt);
}

bool Cursor::next() {
    if (!_stmt || _finished) return false;
    int rc = sqlite3_step(_stmt);
    _onRow = rc == SQLITE_ROW;
    if (!_onRow) {
        // Stepping a finished statement again would start it over.
        _finished = true;
        _failed = rc != SQLITE_DONE;
        if (_failed) {
            // Copied at once, since SQLite may overwrite its message buffer on a later call using
            // the same connection.
            const std::string error = sqlite3_errmsg(sqlite3_db_handle(_stmt));
            engine::logf(engine::LogLevel::Error, "[DB] step failed: %s", error.c_str());
            reportDbError("exeSql", error);
        }
    }
    return _onRow;
}

int Cursor::getCount() const { return _stmt ? sqlite3_column_count(_stmt) : 0; }

bool Cursor::readable(int column) const {
    // Reading outside a row or the column range is undefined in SQLite.
    return _stmt && _onRow && column >= 0 && column < sqlite3_column_count(_stmt);
}

int64_t Cursor::getInt64(int column) const {
    return readable(column) ? sqlite3_column_int64(_stmt, column) : 0;
}

std::string Cursor::getString(int column) const {
    if (!readable(column)) return {};
    // The text call comes before the byte count because it may convert the value to UTF-8, which
    // changes the count. Building from the count keeps embedded zero bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

bool Cursor::isNullText(int column) const {
    return !readable(column) || sqlite3_column_type(_stmt, column) == SQLITE_NULL;
}

const uint8_t* Cursor::getBlob(int column, int& size) const {
    if (!readable(column)) return nullptr;
    // SQLite owns these bytes: they last until the next step, a converting read of the column or
    // finalizing. A zero-length BLOB also gives null.
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(_stmt, column));
    size = bytes ? sqlite3_column_bytes(_stmt, column) : 0;
    return bytes;
}

}  // namespace kavren
