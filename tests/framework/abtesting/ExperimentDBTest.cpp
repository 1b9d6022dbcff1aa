/*
 * Checks the database layer for experiments, puzzles, the apply list and preferences on a real
 * SQLite file in the test's writable folder. Most tests write through one ExperimentDB and read
 * back through its queries, going to raw SQL where a row or count cannot be reached that way. Many
 * end by checking that no database error was reported, because a failing insert is reported there
 * and does not stop the test. Experiments and puzzles keep the first row stored under an id,
 * whereas apply list rows and preferences are replaced.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/abtesting/ExperimentDB.h"
#include "tests/framework/storage/StorageTestSupport.h"

namespace {

using storage_test::dbErrors;
using storage_test::dbErrorTypes;

// Records the version step, so a reopen can be seen to take the update path. The base opens the
// file before this class's step is in place, so it opens it once more.
class SeenExperimentDB : public ExperimentDB {
public:
    SeenExperimentDB() { open(kFileName); }
    // The stored version passed to each step seen. It is constructed before the constructor body
    // runs, so the second open can already add to it.
    std::vector<int> updates;

protected:
    // Passes the step on to the base, so the tables are treated just as in a plain ExperimentDB.
    void updateTables(int storedVersion) override {
        updates.push_back(storedVersion);
        ExperimentDB::updateTables(storedVersion);
    }
};

// Hands back an owning reference. When the result is passed straight to insertExperiment(), the
// temporary keeps the object alive until the end of that statement.
engine::RefPtr<Experiment> makeExperiment(int id, int start, int end, std::unordered_map<int, int> puzzles,
                                          int state = Experiment::kStateNew) {
    auto experiment = engine::adoptRef(new Experiment());
    experiment->setId(id);
    experiment->setName("exp" + std::to_string(id));
    experiment->setStart(start);
    experiment->setEnd(end);
    experiment->setGroupName("group" + std::to_string(id));
    experiment->getPuzzles() = std::move(puzzles);
    experiment->setState(state);
    return experiment;
}

// Passes the length along, so bytes after an embedded zero are kept.
kavren::DataRef* bytesOf(const std::string& text) { return kavren::DataRef::copy(text.data(), static_cast<int>(text.size())); }

// Does not check for null; a test must know that the puzzle exists before it calls this.
std::string textOf(const kavren::DataRef* data) {
    const auto& bytes = data->getData().bytes();
    return std::string(bytes.begin(), bytes.end());
}

class ExperimentDBTest : public storage_test::StorageTest {};

TEST_F(ExperimentDBTest, FreshFileHasFourTablesAndVersionOne) {
    ExperimentDB db;
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(db.getVersion(), 1);
    // Sorted by name, so the result can be compared as a whole and an extra table would fail the
    // test too.
    auto cursor = db.query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    std::vector<std::string> tables;
    while (cursor->next()) tables.push_back(cursor->getString(0));
    EXPECT_EQ(tables, (std::vector<std::string>{"apply_list", "experiments", "prefs", "puzzles"}));
    // A key that was never written reads as 0, which the caller cannot tell from a stored 0.
    EXPECT_EQ(db.queryPrefs(ExperimentDB::kCacheEndKey), 0);
    EXPECT_TRUE(dbErrors().empty());
}

// The inner scope destroys the first database object before the file is opened again.
TEST_F(ExperimentDBTest, ReopenUpdatesFromVersionOneAndKeepsEveryRow) {
    {
        ExperimentDB db;
        db.insertExperiment(makeExperiment(7, 3, 5, {{3, 30}, {4, 40}}));
        db.insertApplyList({{2, 20}});
        db.insertPuzzle(30, bytesOf("puzzle"));
        db.updatePrefs(ExperimentDB::kCacheEndKey, 12);
    }
    SeenExperimentDB again;
    // Opening a file that is already at version 1 still runs the update step with 1, so that step
    // must leave existing tables and rows alone.
    EXPECT_EQ(again.updates, std::vector<int>{1});
    EXPECT_EQ(again.getVersion(), 1);
    engine::Vector<Experiment*> ongoing;
    again.queryOngoingExperiment(ongoing);
    ASSERT_EQ(ongoing.size(), 1u);
    EXPECT_EQ(ongoing[0]->getPuzzles(), (std::unordered_map<int, int>{{3, 30}, {4, 40}}));
    EXPECT_EQ(again.queryAppliedPuzzleId(2), 20);
    EXPECT_TRUE(again.isPuzzleCached(30));
    EXPECT_EQ(again.queryPrefs(ExperimentDB::kCacheEndKey), 12);
    EXPECT_TRUE(dbErrors().empty());
}

// Puzzle 200 is used at two levels, 2 and 4, and both entries must survive the way through the
// conf column.
TEST_F(ExperimentDBTest, ExperimentRoundTripWithStatesAndConf) {
    ExperimentDB db;
    db.insertExperiment(makeExperiment(1, 2, 4, {{2, 200}, {3, 300}, {4, 200}}, Experiment::kStateCached));
    db.insertExperiment(makeExperiment(2, 5, 6, {}));
    db.insertExperiment(makeExperiment(3, 7, 9, {{7, 1}}, Experiment::kStateFinished));

    engine::Vector<Experiment*> ongoing;
    db.queryOngoingExperiment(ongoing);
    ASSERT_EQ(ongoing.size(), 2u);  // the finished one is never loaded
    const Experiment* first = ongoing[0];
    EXPECT_EQ(first->getId(), 1);
    EXPECT_EQ(first->getName(), "exp1");
    EXPECT_EQ(first->getStart(), 2);
    EXPECT_EQ(first->getEnd(), 4);
    EXPECT_EQ(first->getGroupName(), "group1");
    EXPECT_EQ(first->getState(), Experiment::kStateCached);
    EXPECT_EQ(first->getPuzzles(), (std::unordered_map<int, int>{{2, 200}, {3, 300}, {4, 200}}));
    // The list holds the only reference.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_TRUE(ongoing[1]->getPuzzles().empty());

    // An empty map is stored as an empty array, not as NULL.
    auto conf = db.query("SELECT hex(conf) FROM experiments WHERE id=?", 2);
    ASSERT_TRUE(conf->next());
    EXPECT_EQ(conf->getString(0), "90");

    // Borrowed from the list, which keeps it alive. The changed state reaches the row only through
    // updateExperimentState().
    auto* running = ongoing[0];
    running->setState(Experiment::kStateRunning);
    EXPECT_TRUE(db.updateExperimentState(running));
    EXPECT_EQ(db.queryExperimentState(1), Experiment::kStateRunning);
    // -1 stands for an id without a row, so it can be told apart from the stored states.
    EXPECT_EQ(db.queryExperimentState(99), -1);
    EXPECT_TRUE(dbErrors().empty());
}

// A second insert with the same id does not overwrite: it is reported as an error and the first
// row stays, with start 1 rather than 8.
TEST_F(ExperimentDBTest, DuplicateInsertIsReportedAndKeepsTheStoredRow) {
    ExperimentDB db;
    db.insertExperiment(makeExperiment(4, 1, 2, {{1, 10}}));
    db.insertExperiment(makeExperiment(4, 8, 9, {}));
    db.insertPuzzle(10, bytesOf("first"));
    db.insertPuzzle(10, bytesOf("second"));

    auto errors = dbErrors();
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& error : errors) {
        EXPECT_EQ(error["type"], "exeSql");
        EXPECT_NE(error["err"].get<std::string>().find("UNIQUE constraint failed"), std::string::npos);
    }
    engine::Vector<Experiment*> ongoing;
    db.queryOngoingExperiment(ongoing);
    ASSERT_EQ(ongoing.size(), 1u);
    EXPECT_EQ(ongoing[0]->getStart(), 1);
    EXPECT_EQ(textOf(db.queryPuzzleData(10)), "first");
}

// An experiment whose conf is damaged is still loaded, only with fewer puzzles or none.
TEST_F(ExperimentDBTest, ConfThatDoesNotDecodeReadsAsAnEmptyMap) {
    struct Case {
        const char* name;
        std::vector<uint8_t> conf;
        std::unordered_map<int, int> expected;
    };
    // When the whole value cannot be read as an array the map is empty. Within a readable array
    // the pairs are judged one by one: [1,2] and [5,6] stay, while "x", [3] and [4,"y"] are
    // skipped. 9999999999 does not fit into an int, so that pair is dropped and [2,3] remains.
    const Case cases[] = {
        {"garbage", {0xc1, 0xff, 0x00}, {}},
        {"truncated array", {0x92, 0x92, 0x01}, {}},
        {"not an array", {0xa3, 'a', 'b', 'c'}, {}},
        {"bad entries skipped", nlohmann::json::to_msgpack(nlohmann::json::parse(R"([[1,2],"x",[3],[4,"y"],[5,6]])")),
         {{1, 2}, {5, 6}}},
        {"out of range skipped", nlohmann::json::to_msgpack(nlohmann::json::parse(R"([[1,9999999999],[2,3]])")),
         {{2, 3}}},
    };
    ExperimentDB db;
    int id = 0;
    for (const Case& c : cases) {
        // Written with plain SQL because insertExperiment() encodes a map itself and could not
        // produce these values. State 0 counts as unfinished, so the query below loads the rows.
        ASSERT_TRUE(db.execSql("INSERT INTO experiments (id, name, start, end, groupName, conf, state) VALUES "
                               "(?, 'n', 0, 9, 'g', ?, 0)",
                               ++id, c.conf));
    }
    engine::Vector<Experiment*> ongoing;
    db.queryOngoingExperiment(ongoing);
    ASSERT_EQ(ongoing.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ongoing[i]->getPuzzles(), cases[i].expected) << cases[i].name;
}

// An empty list is accepted and adds no row. Inserting level 5 again replaces 50 with 55 instead
// of reporting a duplicate.
TEST_F(ExperimentDBTest, ApplyListRowsFromALevelOn) {
    ExperimentDB db;
    db.insertApplyList({});
    EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM apply_list"), 0);
    db.insertApplyList({{3, 30}, {5, 50}, {9, 90}});
    db.insertApplyList({{5, 55}});  // replaced

    // Starts with an entry to show that the query adds to the map and does not clear it. The lower
    // bound is inclusive: level 5 is returned, level 3 is not.
    std::unordered_map<int, int> fromFive{{1, 1}};
    db.queryApplyList(5, fromFive);
    EXPECT_EQ(fromFive, (std::unordered_map<int, int>{{1, 1}, {5, 55}, {9, 90}}));
    EXPECT_EQ(db.queryAppliedPuzzleId(3), 30);
    // 0 means that no puzzle is set for the level.
    EXPECT_EQ(db.queryAppliedPuzzleId(4), 0);
    EXPECT_TRUE(dbErrors().empty());
}

// SQLite limits the values bound to one statement, so long lists have to be spread over several
// statements.
TEST_F(ExperimentDBTest, ListsBeyondTheValueLimitAreSplit) {
    ExperimentDB db;
    // Lowered for this connection alone, so twelve entries are enough to pass the limit.
    sqlite3_limit(db.getDb(), SQLITE_LIMIT_VARIABLE_NUMBER, 5);
    ASSERT_EQ(db.getMaxBoundValues(), 5);
    std::unordered_map<int, int> entries;
    for (int i = 1; i <= 12; ++i) entries[i] = 100 + i;
    db.insertApplyList(entries);
    std::unordered_map<int, int> read;
    db.queryApplyList(0, read);
    EXPECT_EQ(read, entries);

    std::vector<int> ids;
    for (int i = 1; i <= 13; ++i) {
        ids.push_back(i);
        // Only the last id, 13, is left out. A check that stopped after the first group of ids
        // would wrongly find the list complete.
        if (i != 13) db.insertPuzzle(i, bytesOf("p"));
    }
    EXPECT_FALSE(db.isPuzzleCached(ids));
    ids.pop_back();
    EXPECT_TRUE(db.isPuzzleCached(ids));
    EXPECT_TRUE(dbErrors().empty());
}

// The list counts as cached when each different id has a row. {11, 11, 13} has three entries but
// two ids, so comparing the list's length with the rows found would fail. An empty list is cached,
// since nothing is missing.
TEST_F(ExperimentDBTest, PuzzleListIsCachedWhenEveryDistinctIdIsStored) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        bool cached;
    };
    const Case cases[] = {
        {"empty", {}, true},
        {"one stored", {11}, true},
        {"one of two missing", {11, 12}, false},
        {"an id played at two levels", {11, 11, 13}, true},
        {"repeated missing id", {12, 12}, false},
    };
    ExperimentDB db;
    db.insertPuzzle(11, bytesOf("a"));
    db.insertPuzzle(13, bytesOf("b"));
    for (const Case& c : cases) EXPECT_EQ(db.isPuzzleCached(c.ids), c.cached) << c.name;
}

TEST_F(ExperimentDBTest, PuzzleDataIsAnAutoreleasedCopyOrNull) {
    ExperimentDB db;
    EXPECT_EQ(db.queryPuzzleData(5), nullptr);
    // The length is given explicitly; without it the string would end at the leading zero byte and
    // be empty.
    std::string bytes("\x00\x01zz\xff", 5);
    db.insertPuzzle(5, bytesOf(bytes));
    kavren::DataRef* data = db.queryPuzzleData(5);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(textOf(data), bytes);
    // The result belongs to the current autorelease pool, so a caller that needs it after the pool
    // is drained must retain it.
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(data));

    EXPECT_TRUE(db.removePuzzle(5));
    EXPECT_FALSE(db.isPuzzleCached(5));
    EXPECT_EQ(db.queryPuzzleData(5), nullptr);
    EXPECT_TRUE(db.removePuzzle(5));  // nothing to delete is no failure
}

// Three writes to two keys leave two rows, and the later value 9 is the one that is read.
TEST_F(ExperimentDBTest, PrefsAreReplaced) {
    ExperimentDB db;
    db.updatePrefs(ExperimentDB::kCacheEndKey, 4);
    db.updatePrefs(ExperimentDB::kCacheEndKey, 9);
    db.updatePrefs("other", 1);
    EXPECT_EQ(db.queryPrefs(ExperimentDB::kCacheEndKey), 9);
    EXPECT_EQ(db.queryInt("SELECT COUNT(*) FROM prefs"), 2);
    // Keys go in as values, never as text of the statement.
    db.updatePrefs("x'); DROP TABLE prefs; --", 3);
    EXPECT_EQ(db.queryPrefs("x'); DROP TABLE prefs; --"), 3);
    EXPECT_TRUE(dbErrors().empty());
}

// Reads the file through a separate SQLite connection, which checks the file name and the table
// layout without relying on ExperimentDB.
TEST_F(ExperimentDBTest, SharedOpensAbtestingDbInTheWritableFolder) {
    ExperimentDB* db = ExperimentDB::shared();
    EXPECT_EQ(db, ExperimentDB::shared());
    db->updatePrefs("k", 1);
    sqlite3* raw = nullptr;
    // Read-only mode does not create a missing file, so a wrong name or folder fails here instead
    // of opening an empty database.
    ASSERT_EQ(sqlite3_open_v2((writablePath() + "abtesting.db").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT v FROM prefs WHERE k='k'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    // The statement has to be finalized first, because sqlite3_close() refuses to close a
    // connection with open statements.
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
}

}  // namespace
