/*
 * Exercises the key-value store kept in properties.db, where each key has one row with an integer
 * and a text column, and reads are also served from memory. Because of that second copy, tests of
 * persistence destroy the store and open a new one, or ask the table directly by SQL. Failure
 * tests add triggers, damage the file or block writing, then check that the call returns false, a
 * "Db_error" is recorded and neither the table nor the memory copy shows the refused value. A
 * store has to be initialised before use, which openStore does for most tests.
 */
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "framework/storage/UserProperty.h"
#include "tests/framework/storage/StorageTestSupport.h"

namespace {

using kavren::UserProperty;
using storage_test::dbErrors;
using storage_test::dbErrorTypes;

class UserPropertyTest : public storage_test::StorageTest {
protected:
    std::unique_ptr<UserProperty> openStore() {
        auto store = std::make_unique<UserProperty>();
        // EXPECT rather than ASSERT, since ASSERT may only be used in functions that return void.
        EXPECT_TRUE(store->init());
        return store;
    }
    // Raw SQL beside the store, for faults the store itself never causes.
    void rawSql(UserProperty& store, const char* sql) {
        // Runs on the store's own connection. A failed ASSERT leaves only this helper, so the
        // calling test would go on.
        ASSERT_EQ(sqlite3_exec(store.getDb()->getDb(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
};

TEST_F(UserPropertyTest, FreshInstallCreatesVersionOneTableAndReadsNothing) {
    auto store = openStore();
    EXPECT_TRUE(std::filesystem::exists(writablePath() + "properties.db"));
    EXPECT_EQ(store->getDb()->getVersion(), 1);
    EXPECT_EQ(store->getDb()->queryInt("SELECT COUNT(*) FROM sqlite_master WHERE name='properties'"), 1);
    EXPECT_TRUE(store->isEmpty());
    EXPECT_EQ(store->getInt("coins"), 0);
    EXPECT_FALSE(store->isExist("coins"));
    // With nothing stored the result is a JSON null, not an empty object.
    EXPECT_TRUE(store->getAll().is_null());

    EXPECT_TRUE(store->initValueIfNotExist("coins", 200));
    // Returns false because nothing was written, and the first value of 200 stays.
    EXPECT_FALSE(store->initValueIfNotExist("coins", 500));
    EXPECT_EQ(store->getInt("coins"), 200);
    EXPECT_TRUE(store->isExist("coins"));
    EXPECT_FALSE(store->isEmpty());
    EXPECT_TRUE(dbErrors().empty());
}

TEST_F(UserPropertyTest, SharedStoreUsesPropertiesFileOfWritableFolder) {
    UserProperty* store = UserProperty::shared();
    ASSERT_EQ(store, UserProperty::shared());
    EXPECT_TRUE(store->set("lv", 4));
    // A second store on the same file sees the value while the shared one is still alive, so set
    // must have reached the file and not just memory.
    UserProperty other;
    ASSERT_TRUE(other.init("properties.db"));
    EXPECT_EQ(other.getInt("lv"), 4);
}

// Keys and values of every kind survive closing and opening the file again, verbatim.
TEST_F(UserPropertyTest, ValuesSurviveReopen) {
    // These serve as keys and as part of the values, the empty key included; quotes and SQL text
    // in either must have no effect on the statement.
    const std::string odd[] = {"it's", "say \"hi\"", "k; DROP TABLE properties; --", "",
                               "\xe9\x87\x91\xe5\xb8\x81"};
    {
        auto store = openStore();
        EXPECT_TRUE(store->set("lv", 12));
        EXPECT_TRUE(store->set("tutorial", true));
        EXPECT_TRUE(store->set("name", "Ann"));
        EXPECT_TRUE(store->add("hints", 3));
        EXPECT_TRUE(store->add("hints", -1));
        for (const auto& key : odd) EXPECT_TRUE(store->set(key, key + "'; --"));
    }
    auto store = openStore();
    EXPECT_EQ(store->getInt("lv"), 12);
    EXPECT_TRUE(store->getBool("tutorial"));
    EXPECT_EQ(store->getString("name"), "Ann");
    EXPECT_EQ(store->getInt("hints"), 2);
    for (const auto& key : odd) EXPECT_EQ(store->getString(key), key + "'; --") << key;
    // The four named keys, with "hints" counted once although it was added to twice, plus the five
    // odd ones: 9.
    EXPECT_EQ(store->getAll().size(), 4u + std::size(odd));
    EXPECT_TRUE(dbErrors().empty());
}

TEST_F(UserPropertyTest, BoolsAreOneAndZeroAndIntKeysHaveNoText) {
    auto store = openStore();
    struct Case {
        int stored;
        bool expected;
    };
    // Only exactly 1 is true. Other non-zero numbers such as 2 and -1 read as false, unlike a C++
    // conversion to bool.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        EXPECT_TRUE(store->set("flag", c.stored));
        EXPECT_EQ(store->getBool("flag"), c.expected) << c.stored;
    }
    EXPECT_TRUE(store->set("flag", true));
    EXPECT_EQ(store->getInt("flag"), 1);
    EXPECT_EQ(store->getString("flag"), "");
    EXPECT_EQ(store->getDb()->queryString("flag"), "");
    EXPECT_TRUE(store->set("flag", false));
    EXPECT_EQ(store->getInt("flag"), 0);
    // Storing false keeps a row with 0, so a false flag differs from a key that was never set.
    EXPECT_TRUE(store->isExist("flag"));
}

TEST_F(UserPropertyTest, AddStartsAMissingKeyAtTheDelta) {
    auto store = openStore();
    EXPECT_TRUE(store->add("used", 5));
    EXPECT_EQ(store->getInt("used"), 5);
    EXPECT_TRUE(store->add("used", 7));
    EXPECT_EQ(store->getInt("used"), 12);
    // Reads the table itself, as getInt alone could be answered from memory: 5 + 7 = 12 must be in
    // the row too.
    EXPECT_EQ(store->getDb()->queryInt("SELECT int_value FROM properties WHERE key=?", "used"), 12);
}

// A write of a number must update its own column of the existing row; replacing the row would wipe
// the text. The check is repeated after reopening, because memory and table could differ.
TEST_F(UserPropertyTest, WritingOneColumnKeepsTheOther) {
    auto store = openStore();
    EXPECT_TRUE(store->set("both", "text"));
    EXPECT_TRUE(store->set("both", 9));
    EXPECT_TRUE(store->add("both", 1));
    EXPECT_EQ(store->getString("both"), "text");
    EXPECT_EQ(store->getInt("both"), 10);
    // Needed before the next line: the assignment alone would open the second store while the
    // first still held the file.
    store.reset();
    store = openStore();
    EXPECT_EQ(store->getString("both"), "text");
    EXPECT_EQ(store->getInt("both"), 10);
}

// A read of a missing key must leave nothing behind that a later write mistakes for a row.
TEST_F(UserPropertyTest, BatchWriteAfterReadingMissingKeysInsertsThem) {
    {
        auto store = openStore();
        EXPECT_TRUE(store->set("old_text", "a"));
        EXPECT_TRUE(store->set("old_int", 1));
        EXPECT_EQ(store->getString("new_text"), "");
        EXPECT_EQ(store->getInt("new_int"), 0);
        EXPECT_FALSE(store->getAll().contains("new_text"));
        // Each batch mixes a key that was only read so far with one that has a row, so a single
        // call has to insert and update.
        EXPECT_TRUE(store->updateProperties(std::map<std::string, std::string>{{"new_text", "b"}, {"old_text", "c"}}));
        EXPECT_TRUE(store->updateProperties(std::map<std::string, int>{{"new_int", 2}, {"old_int", 3}}));
        // An empty batch counts as success although no row changes.
        EXPECT_TRUE(store->updateProperties(std::map<std::string, int>{}));
    }
    auto store = openStore();
    EXPECT_EQ(store->getString("new_text"), "b");
    EXPECT_EQ(store->getString("old_text"), "c");
    EXPECT_EQ(store->getInt("new_int"), 2);
    EXPECT_EQ(store->getInt("old_int"), 3);
    EXPECT_TRUE(dbErrors().empty());
}

TEST_F(UserPropertyTest, BatchBeyondTheValueLimitIsSplitInOneTransaction) {
    std::map<std::string, int> batch;
    for (int i = 0; i < 25; ++i) batch["k" + std::to_string(100 + i)] = i;
    {
        auto store = openStore();
        // Three rows of two values per statement.
        sqlite3_limit(store->getDb()->getDb(), SQLITE_LIMIT_VARIABLE_NUMBER, 7);
        // Each row binds two values, so a limit of 7 allows three rows per statement, and 25 rows
        // take nine statements: eight with three rows and one with the last.
        ASSERT_EQ(store->getDb()->getMaxBoundValues(), 7);
        EXPECT_TRUE(store->updateProperties(batch));
        // A row refused in a late statement undoes the statements before it.
        rawSql(*store,
               "CREATE TRIGGER refuse BEFORE INSERT ON properties WHEN NEW.key='z20' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        // The keys run from z10 to z34, and z20 is the eleventh. In key order it falls into the
        // fourth statement, after nine rows have gone in. ABORT undoes only the statement it
        // occurs in, so those nine vanish only if the whole transaction is rolled back.
        std::map<std::string, int> failing;
        for (int i = 0; i < 25; ++i) failing["z" + std::to_string(i + 10)] = i;
        EXPECT_FALSE(store->updateProperties(failing));
        // The memory copy must not keep rows of a batch that was rolled back.
        EXPECT_FALSE(store->getAll().contains("z10"));
        EXPECT_EQ(dbErrorTypes(), std::vector<std::string>{"exeSql"});
    }
    auto store = openStore();
    for (const auto& [key, value] : batch) EXPECT_EQ(store->getInt(key), value) << key;
    EXPECT_EQ(store->getDb()->queryInt("SELECT COUNT(*) FROM properties WHERE key LIKE 'z%'"), 0);
}

TEST_F(UserPropertyTest, WriteThatChangedNothingIsNoSuccess) {
    auto store = openStore();
    EXPECT_TRUE(store->set("kept", 1));
    // RAISE(IGNORE) skips the row without any error, so SQLite reports success. The store has to
    // look at the number of changed rows to notice. The trigger comes after "kept" is stored, so
    // that row exists.
    rawSql(*store, "CREATE TRIGGER drop_all BEFORE INSERT ON properties BEGIN SELECT RAISE(IGNORE); END;");
    struct Case {
        const char* name;
        std::function<bool()> write;
        const char* key;
    };
    // The batch also contains a key that already has a row: its new value 2 must be refused along
    // with the missing one, which the last check of this test confirms.
    const Case cases[] = {
        {"int", [&] { return store->set("a", 1); }, "a"},
        {"add", [&] { return store->add("b", 1); }, "b"},
        {"text", [&] { return store->set("c", "x"); }, "c"},
        {"batch", [&] { return store->updateProperties(std::map<std::string, int>{{"d", 1}, {"kept", 2}}); }, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::JavaCalls::clearCalls();
        EXPECT_FALSE(c.write());
        // getAll and isExist are both asked, so that a refused value is found whether it lingers
        // in memory or in the table.
        EXPECT_FALSE(store->getAll().contains(c.key));
        EXPECT_FALSE(store->isExist(c.key));
        EXPECT_EQ(dbErrorTypes(), std::vector<std::string>{"exeSql"});
    }
    EXPECT_EQ(store->getInt("kept"), 1);
}

// Both copies have to go together: with only the table emptied, reads could still return the old
// values from memory.
TEST_F(UserPropertyTest, ClearDataEmptiesTableAndCache) {
    auto store = openStore();
    EXPECT_TRUE(store->set("a", 1));
    EXPECT_TRUE(store->set("b", "x"));
    EXPECT_TRUE(store->clearData());
    EXPECT_TRUE(store->isEmpty());
    EXPECT_TRUE(store->getAll().empty());
    EXPECT_FALSE(store->isExist("a"));
    EXPECT_EQ(store->getInt("a"), 0);
    EXPECT_EQ(store->getString("b"), "");
}

TEST_F(UserPropertyTest, CorruptFileReadsAsEmptyAndEveryWriteReports) {
    storage_test::writeRawFile(writablePath() + "properties.db", std::string(4096, '\x5a'));
    UserProperty store;
    EXPECT_FALSE(store.init());
    EXPECT_TRUE(store.getAll().is_null());
    EXPECT_EQ(store.getInt("coins"), 0);
    EXPECT_EQ(store.getString("name"), "");
    EXPECT_FALSE(store.set("coins", 5));
    EXPECT_FALSE(store.updateProperties(std::map<std::string, int>{{"a", 1}}));
    // Unknown counts as present, so an initial value never overwrites what may be stored.
    EXPECT_TRUE(store.isExist("coins"));
    EXPECT_FALSE(store.initValueIfNotExist("coins", 200));
    // Follows the same rule as isExist: when the table cannot be read, the store does not claim to
    // be empty.
    EXPECT_FALSE(store.isEmpty());
    EXPECT_EQ(storage_test::eventsNamed("Prop_db_check_error").size(), 1u);
    // The version read at open, then every statement above.
    auto errors = dbErrors();
    ASSERT_EQ(errors.size(), 8u);
    EXPECT_EQ(errors[0]["type"], "exeSql");
    for (size_t i = 1; i < errors.size(); ++i) EXPECT_EQ(errors[i]["type"], "prepare") << i;
    for (const auto& e : errors) EXPECT_EQ(e["err"], "file is not a database");
}

// Root may write any file, so besides a read-only file the test also blocks the rollback journal.
TEST_F(UserPropertyTest, UnwritableFileReportsAndKeepsWhatWasStored) {
    const std::string path = writablePath() + "properties.db";
    {
        auto store = openStore();
        ASSERT_TRUE(store->set("coins", 70));
    }
    ::chmod(path.c_str(), 0444);
    // SQLite names its rollback journal after the database with "-journal" appended. A directory
    // of that name keeps the journal from being created, so a write cannot start even where the
    // file mode is ignored.
    std::filesystem::create_directory(path + "-journal");
    {
        UserProperty store;
        // The result is not checked, since only the writes below are required to fail.
        store.init();
        EXPECT_FALSE(store.set("coins", 1));
        EXPECT_FALSE(store.add("coins", 1));
        EXPECT_FALSE(store.updateProperties(std::map<std::string, std::string>{{"x", "y"}}));
        // Rules out just the refused value: a failed set or add must not leave its 1 in memory.
        EXPECT_NE(store.getInt("coins"), 1);
        EXPECT_GE(dbErrors().size(), 3u);
    }
    // Both obstacles are removed before reopening, so the final store opens normally and its 70
    // shows that the failed writes left the file as it was.
    std::filesystem::remove(path + "-journal");
    ::chmod(path.c_str(), 0644);
    auto store = openStore();
    EXPECT_EQ(store->getInt("coins"), 70);
    EXPECT_FALSE(store->isExist("x"));
}

}  // namespace
