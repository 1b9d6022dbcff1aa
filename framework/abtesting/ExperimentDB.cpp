/*
 * Stores experiments, the apply list, puzzle bytes and integer settings in four SQL tables, from
 * which the service restores itself after a restart. An experiment's map of level index to puzzle
 * id is packed into one MessagePack blob on insert and unpacked on load; afterwards only its state
 * column is updated. Queries over lists of any length are split into batches that fit the limit on
 * bound values. Values are bound to placeholders, so they never become part of the SQL text.
 */
#include "framework/abtesting/ExperimentDB.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "framework/base/Json.h"

namespace {

constexpr int kSchemaVersion = 1;

// "(?, ?),(?, ?),..." for `rows` rows of `width` values.
std::string placeholders(size_t rows, size_t width) {
    std::string row = "(";
    for (size_t i = 0; i < width; ++i) row += i == 0 ? "?" : ", ?";
    row += ")";
    std::string text;
    for (size_t i = 0; i < rows; ++i) text += (i == 0 ? "" : ",") + row;
    return text;
}

}  // namespace

ExperimentDB* ExperimentDB::shared() {
    static ExperimentDB* instance = new ExperimentDB();
    return instance;
}

ExperimentDB::ExperimentDB() : BaseDbHelper(kSchemaVersion) { open(kFileName); }

void ExperimentDB::createTables() {
    // IF NOT EXISTS lets this run on a file that already has the tables without touching their
    // rows.
    execSql("CREATE TABLE IF NOT EXISTS experiments (id INTEGER NOT NULL PRIMARY KEY,name TEXT,start INTEGER NOT "
            "NULL,end INTEGER NOT NULL,groupName TEXT NOT NULL,conf BLOB,state INTEGER NOT NULL DEFAULT 0);");
    execSql("CREATE TABLE IF NOT EXISTS apply_list (idx INTEGER NOT NULL PRIMARY KEY,puzzle_id INTEGER NOT NULL);");
    execSql("CREATE TABLE IF NOT EXISTS puzzles (id INTEGER NOT NULL PRIMARY KEY,data BLOB);");
    execSql("CREATE TABLE IF NOT EXISTS prefs (k TEXT NOT NULL PRIMARY KEY,v INTEGER NOT NULL DEFAULT 0);");
}

void ExperimentDB::updateTables(int) {}

std::vector<uint8_t> ExperimentDB::encodeConf(const std::unordered_map<int, int>& puzzles) {
    nlohmann::json pairs = nlohmann::json::array();
    // Pairs are used because JSON object keys must be strings. The map {10: 70, 11: 71} becomes
    // [[10,70],[11,71]], in the map's own order.
    for (const auto& [level, puzzleId] : puzzles) pairs.push_back({level, puzzleId});
    return nlohmann::json::to_msgpack(pairs);
}

std::unordered_map<int, int> ExperimentDB::decodeConf(const uint8_t* bytes, size_t size) {
    std::unordered_map<int, int> puzzles;
    if (!bytes || size == 0) return puzzles;
    // The arguments ask for all bytes to be consumed and for no exceptions: broken data gives a
    // discarded value, which is no array, so the result is an empty map.
    const nlohmann::json pairs = nlohmann::json::from_msgpack(bytes, bytes + size, true, false);
    if (!pairs.is_array()) return puzzles;
    for (const auto& pair : pairs) {
        if (!pair.is_array() || pair.size() < 2) continue;
        int level = 0;
        int puzzleId = 0;
        // Through an object so that the range-checked reader decides what an integer is.
        const nlohmann::json both = {{"l", pair[0]}, {"p", pair[1]}};
        // A pair counts only when both numbers can be read; a bad one is skipped and the others
        // are kept.
        if (kavren::readNumber(both, "l", level) && kavren::readNumber(both, "p", puzzleId)) puzzles[level] = puzzleId;
    }
    return puzzles;
}

// A plain INSERT, so an id that has a row already violates the primary key. mergeExperiments asks
// for the stored state first and inserts only when the row isn't finished.
void ExperimentDB::insertExperiment(const Experiment* experiment) {
    if (!experiment) return;
    execSql("INSERT INTO experiments (id, name, start, end, groupName, conf, state) VALUES (?,?,?,?,?,?,?)",
            experiment->getId(), experiment->getName(), experiment->getStart(), experiment->getEnd(),
            experiment->getGroupName(), encodeConf(experiment->getPuzzles()), experiment->getState());
}

void ExperimentDB::queryOngoingExperiment(engine::Vector<Experiment*>& experiments) {
    auto cursor = query("SELECT id, name, start, end, groupName, conf, state  FROM experiments WHERE state < ?",
                        static_cast<int>(Experiment::kStateFinished));
    // The column numbers below follow the order of the SELECT list and must change with it.
    // Records are appended to what the vector already holds.
    while (cursor->next()) {
        auto experiment = engine::adoptRef(new Experiment());
        experiment->setId(cursor->getInt(0));
        experiment->setName(cursor->getString(1));
        experiment->setStart(cursor->getInt(2));
        experiment->setEnd(cursor->getInt(3));
        experiment->setGroupName(cursor->getString(4));
        int size = 0;
        const uint8_t* conf = cursor->getBlob(5, size);
        // A negative size would turn into a huge one when cast, so it is raised to 0, which
        // decodes to an empty map.
        experiment->getPuzzles() = decodeConf(conf, static_cast<size_t>(std::max(0, size)));
        experiment->setState(cursor->getInt(6));
        experiments.pushBack(experiment.get());
    }
}

bool ExperimentDB::updateExperimentState(const Experiment* experiment) {
    if (!experiment) return false;
    return execSql("UPDATE experiments SET state=? WHERE id=? ", experiment->getState(), experiment->getId());
}

int ExperimentDB::queryExperimentState(int experimentId) {
    auto cursor = query("SELECT state FROM experiments WHERE id=?", experimentId);
    // -1 stands for no row and differs from each real state, 0 to 3.
    return cursor->next() ? cursor->getInt(0) : -1;
}

void ExperimentDB::insertApplyList(const std::unordered_map<int, int>& entries) {
    if (entries.empty()) return;
    // Each row binds two values, so a limit of 999 allows 499 rows per statement, and 1000 rows go
    // out as 499, 499 and 2. The outer max keeps the step at 1 or more; with a step of 0 the loop
    // would not end.
    const size_t perStatement = std::max<size_t>(1, static_cast<size_t>(std::max(0, getMaxBoundValues())) / 2);
    // The map has no positions, so its entries are copied to a vector that can be cut into
    // batches.
    std::vector<std::pair<int, int>> rows(entries.begin(), entries.end());
    auto writeAll = [&] {
        for (size_t first = 0; first < rows.size(); first += perStatement) {
            const size_t count = std::min(perStatement, rows.size() - first);
            std::vector<kavren::DbValue> values;
            values.reserve(count * 2);
            for (size_t i = first; i < first + count; ++i) {
                values.emplace_back(rows[i].first);
                values.emplace_back(rows[i].second);
            }
            // OR REPLACE is needed because a level index may have a row that was not loaded into
            // memory, and the answer can list it again.
            if (!execSqlValues("INSERT OR REPLACE INTO apply_list(idx, puzzle_id) VALUES" + placeholders(count, 2),
                               values))
                return false;
        }
        return true;
    };
    // One statement is written whole or not at all by itself. Several share a transaction, and
    // writeAll reports the first failure to it.
    if (rows.size() <= perStatement)
        writeAll();
    else
        runInTransaction(writeAll);
}

int ExperimentDB::queryAppliedPuzzleId(int levelIndex) {
    return queryInt("SELECT puzzle_id FROM apply_list WHERE idx=?", levelIndex);
}

void ExperimentDB::queryApplyList(int levelIndex, std::unordered_map<int, int>& entries) {
    auto cursor = query("SELECT idx, puzzle_id FROM apply_list WHERE idx>=?", levelIndex);
    while (cursor->next()) entries[cursor->getInt(0)] = cursor->getInt(1);
}

// A plain INSERT that relies on preloadPuzzleData having checked for the row; a second one for the
// same id violates the primary key.
void ExperimentDB::insertPuzzle(int puzzleId, const kavren::DataRef* data) {
    execSql("INSERT INTO puzzles(id, data) VALUES(?, ?)", puzzleId, data);
}

bool ExperimentDB::isPuzzleCached(int puzzleId) {
    return queryInt("SELECT COUNT(1) FROM puzzles WHERE id=?", puzzleId) > 0;
}

bool ExperimentDB::isPuzzleCached(const std::vector<int>& puzzleIds) {
    // No ids means nothing is missing.
    if (puzzleIds.empty()) return true;
    // The same id at two levels is one row.
    const std::set<int> distinct(puzzleIds.begin(), puzzleIds.end());
    const std::vector<int> ids(distinct.begin(), distinct.end());
    // The ids are distinct, so no row is counted in two batches and the counts can be added up.
    const size_t perStatement = std::max<size_t>(1, static_cast<size_t>(std::max(0, getMaxBoundValues())));
    size_t found = 0;
    for (size_t first = 0; first < ids.size(); first += perStatement) {
        const size_t count = std::min(perStatement, ids.size() - first);
        std::vector<kavren::DbValue> values(ids.begin() + static_cast<std::ptrdiff_t>(first),
                                            ids.begin() + static_cast<std::ptrdiff_t>(first + count));
        std::string sql = "SELECT COUNT(1) FROM puzzles WHERE id IN (";
        for (size_t i = 0; i < count; ++i) sql += i == 0 ? "?" : ",?";
        sql += ")";
        auto cursor = queryValues(sql, values);
        // Without a result the puzzles count as not cached, so no experiment becomes cached on a
        // failed check.
        if (!cursor->next()) return false;
        found += static_cast<size_t>(std::max(0, cursor->getInt(0)));
    }
    // For ids 70, 70 and 71 two rows are enough; if 71 is missing, the count of 1 differs from 2.
    // Comparing with the list as passed in would demand 3 and never succeed.
    return found == ids.size();
}

kavren::DataRef* ExperimentDB::queryPuzzleData(int puzzleId) {
    auto cursor = query("SELECT data FROM puzzles WHERE id=?", puzzleId);
    if (!cursor->next()) return nullptr;
    int size = 0;
    const uint8_t* bytes = cursor->getBlob(0, size);
    // Copied because the blob's memory belongs to the cursor, which ends with this method.
    return kavren::DataRef::copy(bytes, size);
}

bool ExperimentDB::removePuzzle(int puzzleId) { return execSql("DELETE FROM puzzles WHERE id=?", puzzleId); }

int ExperimentDB::queryPrefs(const std::string& key) { return queryInt("SELECT v FROM prefs WHERE k=?", key); }

void ExperimentDB::updatePrefs(const std::string& key, int value) {
    // Creates the key at its first use and overwrites its value later, so callers need no separate
    // insert.
    execSql("INSERT OR REPLACE INTO prefs(k, v) VALUES (?, ?)", key, value);
}
