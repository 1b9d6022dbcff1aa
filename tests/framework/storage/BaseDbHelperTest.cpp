/*
 * Runs the SQLite helper against real files and checks each call from three sides: what it
 * returned, which rows are left, and which "Db_error" events were recorded. TestDb supplies the
 * table t and records whether the create or the update step ran at open, so most tests open it
 * first and then send statements. A failure shows up as false, 0 or a cursor without rows plus a
 * report whose type names the stage: open, prepare, one of the binds, or exeSql for the run
 * itself. Reports add up within a test, so later expectations include the earlier ones.
 */
#include <sys/stat.h>

#include <functional>
#include <limits>

#include "engine/base/Log.h"

#include "tests/framework/storage/StorageTestSupport.h"

namespace {

using kavren::Cursor;
using kavren::DataRef;
using storage_test::dbErrors;
using storage_test::dbErrorTypes;
using storage_test::TestDb;

class BaseDbHelperTest : public storage_test::StorageTest {
protected:
    // A query that fails also gives 0, so an expected count of 0 proves little by itself; the
    // tests that expect it check the list of reports as well.
    int rows(TestDb& db) { return db.queryInt("SELECT COUNT(*) FROM t"); }
};

// The update step gets the version found in the file, not the one asked for: opening a version 3
// file as version 4 calls updateTables(3) once, and only the number 4 is left in the file
// afterwards. The create step must not run again on such a file.
TEST_F(BaseDbHelperTest, NewFileCreatesTablesAndReopenUpdatesFromStoredVersion) {
    {
        TestDb db(3);
        ASSERT_TRUE(db.open("a.db"));
        EXPECT_EQ(db.creates, 1);
        EXPECT_TRUE(db.updates.empty());
        EXPECT_EQ(db.getVersion(), 3);
    }
    TestDb again(4);
    ASSERT_TRUE(again.open("a.db"));
    EXPECT_EQ(again.creates, 0);
    EXPECT_EQ(again.updates, std::vector<int>{3});
    EXPECT_EQ(again.getVersion(), 4);
    EXPECT_TRUE(dbErrors().empty());
}

// Version 0 cannot be told from a file that was never set up, so the create step runs again at the
// second open. createTables must therefore be repeatable, which TestDb achieves with IF NOT
// EXISTS. Each pass uses a new TestDb, so the count is 1 both times rather than 2.
TEST_F(BaseDbHelperTest, VersionZeroCreatesTablesAtEveryOpen) {
    for (int i = 0; i < 2; ++i) {
        TestDb db(0);
        ASSERT_TRUE(db.open("zero.db"));
        EXPECT_EQ(db.creates, 1);
        EXPECT_TRUE(db.updates.empty());
    }
}

TEST_F(BaseDbHelperTest, SqlThatDoesNotCompileGivesEmptyCursorAndOnePrepareReport) {
    TestDb db(1);
    ASSERT_TRUE(db.open("a.db"));
    auto cursor = db.query("SELEC id FROM t");
    // The cursor is never null here, even though the SQL is broken, so callers can read from it
    // without a check and get empty values.
    ASSERT_NE(cursor, nullptr);
    EXPECT_FALSE(cursor->hasStatement());
    EXPECT_FALSE(cursor->next());
    EXPECT_EQ(cursor->getInt(0), 0);
    EXPECT_EQ(cursor->getString(0), "");
    EXPECT_EQ(cursor->getCount(), 0);
    // getBlob leaves the size alone when there is no statement. The odd start value makes that
    // visible, and it means a caller has to initialise the variable before the call.
    int size = -7;
    EXPECT_EQ(cursor->getBlob(0, size), nullptr);
    EXPECT_EQ(size, -7);

    auto errors = dbErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["type"], "prepare");
    EXPECT_NE(errors[0]["err"].get<std::string>().find("syntax error"), std::string::npos);

    // Each of these two adds one prepare report to the one from the query above, which makes three
    // in the list below.
    EXPECT_FALSE(db.execSql("INSERT INTO nowhere VALUES(1)"));
    EXPECT_EQ(db.queryInt("SELECT nothing FROM t"), 0);
    EXPECT_EQ(dbErrorTypes(), (std::vector<std::string>{"prepare", "prepare", "prepare"}));
}

// The statement compiles and binds, and the duplicate id is found only when it runs, hence the
// type exeSql instead of prepare. The first row stays, so the count is 1.
TEST_F(BaseDbHelperTest, KeyViolationReturnsFalseWithExeSqlReport) {
    TestDb db(1);
    ASSERT_TRUE(db.open("a.db"));
    EXPECT_TRUE(db.execSql("INSERT INTO t (id, name) VALUES(?, ?)", 1, "one"));
    EXPECT_FALSE(db.execSql("INSERT INTO t (id, name) VALUES(?, ?)", 1, "again"));
    auto errors = dbErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["type"], "exeSql");
    EXPECT_NE(errors[0]["err"].get<std::string>().find("UNIQUE constraint failed: t.id"), std::string::npos);
    EXPECT_EQ(rows(db), 1);
}

// A failed bind must stop the statement: each of these would insert a row if it ran anyway.
TEST_F(BaseDbHelperTest, FailedBindStopsTheStatement) {
    // Each case passes one value more than its SQL has placeholders. In "text" the single
    // placeholder takes 5, so "y" would go to index 2, which does not exist; the expected type
    // names the bind of that surplus value.
    struct Case {
        const char* name;
        std::function<bool(TestDb&)> run;
        const char* type;
    };
    const std::vector<uint8_t> bytes{1, 2, 3};
    const Case cases[] = {
        {"int", [](TestDb& db) { return db.execSql("INSERT INTO t (id) VALUES(5)", 7); }, "bindInt"},
        {"text", [](TestDb& db) { return db.execSql("INSERT INTO t (id, name) VALUES(?, 'x')", 5, "y"); },
         "bindText"},
        {"bytes", [&](TestDb& db) { return db.execSql("INSERT INTO t (id) VALUES(?)", 5, bytes); }, "bindBlob"},
        {"buffer",
         [&](TestDb& db) {
             return db.execSql("INSERT INTO t (id) VALUES(?)", 5, DataRef::copy(bytes.data(), 3));
         },
         "bindBlob"},
        {"query", [](TestDb& db) { return db.query("INSERT INTO t (id) VALUES(?) RETURNING id", 5, 6)->next(); },
         "bindInt"},
        {"values",
         [](TestDb& db) {
             return db.execSqlValues("INSERT INTO t (id, name) VALUES(?, 'x')", {5, std::string("y")});
         },
         "bindText"},
        {"query values",
         [](TestDb& db) {
             return db.queryValues("INSERT INTO t (id, name) VALUES(?, 'x') RETURNING id", {5, std::string("y")})
                 ->next();
         },
         "bindText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the reports of the earlier cases would still be counted. The file name
        // comes from the case too, so no case sees rows of another.
        engine::JavaCalls::clearCalls();
        TestDb db(1);
        ASSERT_TRUE(db.open(std::string(c.name) + ".db"));
        // The query cases return next(): an INSERT with RETURNING yields a row when it runs, so
        // true would mean that the insert was carried out.
        EXPECT_FALSE(c.run(db));
        EXPECT_EQ(rows(db), 0);
        auto errors = dbErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0]["type"], c.type);
        EXPECT_NE(errors[0]["err"].get<std::string>().find("column index out of range"), std::string::npos);
    }
}

TEST_F(BaseDbHelperTest, QueryWithAListOfValues) {
    TestDb db(1);
    ASSERT_TRUE(db.open("a.db"));
    for (int id : {1, 2, 3}) ASSERT_TRUE(db.execSql("INSERT INTO t (id, name) VALUES(?, ?)", id, "n" + std::to_string(id)));
    // Values are bound in list order, 3 and then 1, while the result order comes from ORDER BY
    // alone: n1 before n3.
    auto cursor = db.queryValues("SELECT name FROM t WHERE id IN (?, ?) ORDER BY id", {3, 1});
    std::vector<std::string> names;
    while (cursor->next()) names.push_back(cursor->getString(0));
    EXPECT_EQ(names, (std::vector<std::string>{"n1", "n3"}));
    // The list may mix types: the text matches row 2 and the number matches row 3, giving 2.
    EXPECT_EQ(db.queryIntValues("SELECT COUNT(*) FROM t WHERE name=? OR id=?", {std::string("n2"), 3}), 2);
    // Fewer values than the statement takes never run with NULLs.
    EXPECT_EQ(db.queryIntValues("SELECT COUNT(*) FROM t WHERE id=? OR id=?", {1}), 0);
    EXPECT_FALSE(db.queryValues("SELECT id FROM t WHERE id=?", {})->hasStatement());
    EXPECT_EQ(dbErrorTypes(), (std::vector<std::string>{"prepare", "prepare"}));
}

// SQLite treats an unbound parameter as NULL, and a NULL for an INTEGER PRIMARY KEY makes it pick
// an id itself. Without the check on the number of values, both inserts would succeed with data
// nobody passed.
TEST_F(BaseDbHelperTest, TooFewValuesNeverRunWithNulls) {
    TestDb db(1);
    ASSERT_TRUE(db.open("a.db"));
    EXPECT_FALSE(db.execSql("INSERT INTO t (id, name) VALUES(?, ?)", 5));
    EXPECT_FALSE(db.execSql("INSERT INTO t (id) VALUES(?)"));
    EXPECT_EQ(rows(db), 0);
    EXPECT_EQ(dbErrorTypes(), (std::vector<std::string>{"prepare", "prepare"}));
}

// SQLite compiles only the first statement of a text and leaves the rest unread. The helper
// refuses the whole text instead, so not even the first insert runs: the only id found later is 2.
// Blanks and lone semicolons after the statement are accepted.
TEST_F(BaseDbHelperTest, SecondStatementInTheTextIsRefused) {
    TestDb db(1);
    ASSERT_TRUE(db.open("a.db"));
    EXPECT_FALSE(db.execSql("INSERT INTO t (id) VALUES(1); DROP TABLE t"));
    EXPECT_TRUE(db.execSql("INSERT INTO t (id) VALUES(2);  ;\n"));
    EXPECT_EQ(db.queryInt("SELECT id FROM t"), 2);
    EXPECT_EQ(dbErrorTypes(), std::vector<std::string>{"prepare"});
}

TEST_F(BaseDbHelperTest, ValuesAreStoredVerbatim) {
    TestDb db(1);
    ASSERT_TRUE(db.open("a.db"));
    // The explicit length of 10 keeps the bytes behind the embedded NUL, which a plain literal
    // would lose. The empty string at the end must come back as text, not as NULL.
    const std::string texts[] = {"it's", "a\"b", "x'); DROP TABLE t; --", std::string("nul\0inside", 10),
                                 "\xc3\xa9t\xc3\xa9", ""};
    int id = 0;
    for (const auto& text : texts) EXPECT_TRUE(db.execSql("INSERT INTO t (id, name) VALUES(?, ?)", ++id, text));
    auto cursor = db.query("SELECT name FROM t ORDER BY id");
    for (const auto& text : texts) {
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->getString(0), text);
        EXPECT_FALSE(cursor->isNullText(0));
    }
    EXPECT_FALSE(cursor->next());
    EXPECT_TRUE(dbErrors().empty());
}

TEST_F(BaseDbHelperTest, BlobsRoundTripAndEmptyBytesBindAsNull) {
    TestDb db(1);
    ASSERT_TRUE(db.open("a.db"));
    const std::vector<uint8_t> bytes{0, 255, 7, 0};
    EXPECT_TRUE(db.execSql("INSERT INTO t (id, data) VALUES(?, ?)", 1, bytes));
    EXPECT_TRUE(db.execSql("INSERT INTO t (id, data) VALUES(?, ?)", 2, DataRef::copy(bytes.data(), 2)));
    EXPECT_TRUE(db.execSql("INSERT INTO t (id, data) VALUES(?, ?)", 3, std::vector<uint8_t>{}));
    // A null pointer counts as empty whatever length comes with it, so the 5 is never used to read
    // memory and the column becomes NULL, as in row 3.
    EXPECT_TRUE(db.execSql("INSERT INTO t (id, data) VALUES(?, ?)", 4, DataRef::copy(nullptr, 5)));

    struct Expect {
        std::vector<uint8_t> bytes;
        bool null;
    };
    const Expect expected[] = {{bytes, false}, {{0, 255}, false}, {{}, true}, {{}, true}};
    auto cursor = db.query("SELECT data, typeof(data) FROM t ORDER BY id");
    for (const auto& e : expected) {
        ASSERT_TRUE(cursor->next());
        // Starting at -1 shows that getBlob writes 0 for a NULL column of a real row, unlike the
        // cursor without a statement, which leaves the size untouched.
        int size = -1;
        const uint8_t* data = cursor->getBlob(0, size);
        // Has to stop the test on a mismatch, because the next check reads that many bytes from
        // the pointer.
        ASSERT_EQ(size, static_cast<int>(e.bytes.size()));
        EXPECT_EQ(std::vector<uint8_t>(data, data + size), e.bytes);
        EXPECT_EQ(cursor->getString(1), e.null ? "null" : "blob");
    }
    EXPECT_TRUE(dbErrors().empty());
}

TEST_F(BaseDbHelperTest, CursorCountsColumnsAndReadsNullsAndOutOfRangeAsEmpty) {
    TestDb db(1);
    ASSERT_TRUE(db.open("a.db"));
    // getCount is the number of columns, not of rows: it is 2 for the empty table and still 2 once
    // three rows are in.
    EXPECT_EQ(db.query("SELECT id, name FROM t")->getCount(), 2);
    for (int id = 1; id <= 3; ++id) ASSERT_TRUE(db.execSql("INSERT INTO t (id) VALUES(?)", id));
    auto cursor = db.query("SELECT id, name FROM t ORDER BY id");
    EXPECT_EQ(cursor->getCount(), 2);
    EXPECT_EQ(cursor->getInt(0), 0);  // before the first row
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->getInt(0), 1);
    EXPECT_EQ(cursor->getString(1), "");
    EXPECT_TRUE(cursor->isNullText(1));
    // The valid columns are 0 and 1, so 2, -1 and 5 lie outside on either side and read as 0 or
    // NULL.
    EXPECT_EQ(cursor->getInt(2), 0);
    EXPECT_EQ(cursor->getInt(-1), 0);
    EXPECT_TRUE(cursor->isNullText(5));
    while (cursor->next()) {
    }
    // next() returns false both at the end and on an error; failed() is what tells the two apart.
    EXPECT_FALSE(cursor->failed());
    // Stepping past the end must not start the statement over.
    EXPECT_FALSE(cursor->next());
    EXPECT_EQ(cursor->getInt(0), 0);
}

TEST_F(BaseDbHelperTest, WideIntegersSaturate) {
    TestDb db(1);
    ASSERT_TRUE(db.open("a.db"));
    // The numbers are 2^32 + 1 and its negative. Keeping just the low 32 bits would give 1 and -1,
    // which look valid; getInt clamps to the limits of int instead, and getInt64 returns the full
    // value.
    auto cursor = db.query("SELECT 4294967297, -4294967297");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->getInt(0), std::numeric_limits<int>::max());
    EXPECT_EQ(cursor->getInt(1), std::numeric_limits<int>::min());
    EXPECT_EQ(cursor->getInt64(0), 4294967297);
}

// The first insert of the failing transaction succeeds and the second breaks the key, so the false
// result has to undo both. The next transaction can reuse id 1 only because of that rollback.
TEST_F(BaseDbHelperTest, TransactionKeepsWorkOnlyWhenItSucceeds) {
    TestDb db(1);
    ASSERT_TRUE(db.open("a.db"));
    EXPECT_FALSE(db.runInTransaction([&] {
        return db.execSql("INSERT INTO t (id) VALUES(1)") && db.execSql("INSERT INTO t (id) VALUES(1)");
    }));
    EXPECT_EQ(rows(db), 0);
    EXPECT_TRUE(db.runInTransaction([&] {
        return db.execSql("INSERT INTO t (id) VALUES(1)") && db.execSql("INSERT INTO t (id) VALUES(2)");
    }));
    EXPECT_EQ(rows(db), 2);
    EXPECT_EQ(dbErrorTypes(), std::vector<std::string>{"exeSql"});
}

TEST_F(BaseDbHelperTest, FileThatCannotBeOpenedReportsAndLaterStatementsFail) {
    TestDb db(1);
    // Created ahead of open, because the message is logged during that call.
    engine::LogCapture logged;
    EXPECT_FALSE(db.open("no/such/folder/a.db"));
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(db.creates, 0);
    EXPECT_TRUE(logged.contains("failed to open db"));
    auto errors = dbErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["type"], "open");
    // An open failure carries the SQLite result code as text, where the other reports carry a
    // message.
    EXPECT_EQ(errors[0]["err"], std::to_string(SQLITE_CANTOPEN));

    EXPECT_FALSE(db.execSql("INSERT INTO t (id) VALUES(?)", 1));
    EXPECT_FALSE(db.query("SELECT 1")->next());
    // Reading the version is a statement as well, so it fails with 0 and accounts for the third
    // prepare report.
    EXPECT_EQ(db.getVersion(), 0);
    EXPECT_EQ(dbErrorTypes(), (std::vector<std::string>{"open", "prepare", "prepare", "prepare"}));
}

TEST_F(BaseDbHelperTest, CorruptFileReportsAndRunsNoTableStep) {
    // SQLite looks at the header only on first use, so opening this file raises no open report;
    // the failure appears with the first read. Neither table step may run on a file whose version
    // is unknown.
    storage_test::writeRawFile(writablePath() + "bad.db", std::string(4096, 'x'));
    TestDb db(1);
    EXPECT_FALSE(db.open("bad.db"));
    EXPECT_EQ(db.creates, 0);
    EXPECT_TRUE(db.updates.empty());
    EXPECT_FALSE(db.execSql("INSERT INTO t (id) VALUES(?)", 1));
    // The version read fails as it steps, the insert already when it is prepared.
    EXPECT_EQ(dbErrorTypes(), (std::vector<std::string>{"exeSql", "prepare"}));
    for (const auto& e : dbErrors()) EXPECT_EQ(e["err"], "file is not a database");
}

}  // namespace
