/*
 * Checks counts that expire, which UserProperty keeps as a JSON list under one key, with "c" for
 * the count and "t" for the expiry in epoch seconds, or -1 for never. Reads compare the entries
 * with the current time and skip the expired ones without touching the stored text; a later
 * single-entry write drops them for good. The clock is therefore fixed before the store is opened
 * and moved only by tick, and tests compare either the filtered list or the raw text, depending on
 * which side they are about.
 */
#include <vector>

#include "engine/platform/Clock.h"
#include "framework/storage/UserProperty.h"
#include "tests/framework/storage/StorageTestSupport.h"

namespace {

using kavren::TimeLimitedValue;
using kavren::UserProperty;

// A fixed time lets the expected JSON hold literal numbers, such as 1700000005 for kNow + 5.
constexpr int kNow = 1700000000;

class TimeLimitedPropertyTest : public storage_test::StorageTest {
protected:
    // The base set-up comes first because it prepares the environment and clears the recorded
    // calls; the clock is set before the store is used, so no entry is judged against another
    // time.
    void SetUp() override {
        StorageTest::SetUp();
        engine::Clock::setEpoch(kNow);
        ASSERT_TRUE(store.init());
    }
    // Built before SetUp runs, so the file is opened by init there and not on construction.
    UserProperty store;
};

TEST_F(TimeLimitedPropertyTest, ListIsStoredAsCompactJson) {
    EXPECT_TRUE(store.set("boost", 3, -1));
    EXPECT_EQ(store.getString("boost"), R"([{"c":3,"t":-1}])");
    EXPECT_TRUE(store.set("boost", std::vector<TimeLimitedValue>{{2, kNow + 5}, {1, -1}}));
    EXPECT_EQ(store.getString("boost"), R"([{"c":2,"t":1700000005},{"c":1,"t":-1}])");
}

// An entry is expired once its time is less than now, so the one at kNow still counts. The counts
// are powers of two, so a sum shows exactly which entries are left: 4 + 8 + 16 = 28.
TEST_F(TimeLimitedPropertyTest, ExpiredEntriesAreDroppedAndOneExpiringNowStays) {
    ASSERT_TRUE(store.set("k", std::vector<TimeLimitedValue>{
                                   {1, kNow - 10}, {2, kNow - 1}, {4, kNow}, {8, kNow + 1}, {16, -1}}));
    EXPECT_EQ(store.getTimeLimitedProperty("k"), (std::vector<TimeLimitedValue>{{4, kNow}, {8, kNow + 1}, {16, -1}}));
    EXPECT_EQ(store.getTimeLimitedTotalCount("k"), 28);
    // An expired entry reads as 0, just like one that never existed, although it is still in the
    // stored text.
    EXPECT_EQ(store.getTimeLimitedValue("k", kNow - 1), 0);
    EXPECT_EQ(store.getTimeLimitedValue("k", kNow + 1), 8);
    EXPECT_EQ(store.getFirstTimeLimitedValue("k"), (TimeLimitedValue{4, kNow}));
    // Reading writes nothing back.
    EXPECT_NE(store.getString("k").find("\"c\":1,"), std::string::npos);

    tick(1.5f);  // half way through kNow + 1: the entry of kNow has gone
    EXPECT_EQ(store.getTimeLimitedTotalCount("k"), 24);
    // The clock is now at kNow + 2.5, which is past the entry of kNow + 1, so only the
    // never-expiring 16 remains.
    tick(1.0f);
    EXPECT_EQ(store.getTimeLimitedTotalCount("k"), 16);
    EXPECT_EQ(store.getFirstTimeLimitedValue("k"), (TimeLimitedValue{16, -1}));

    // The next write stores the list without the expired entries.
    EXPECT_TRUE(store.set("k", 5, kNow + 100));
    EXPECT_EQ(store.getString("k"), R"([{"c":5,"t":1700000100},{"c":16,"t":-1}])");
}

// Each case: the stored list, one `set` or `addTimeLimitedProperty`, the list read back.
TEST_F(TimeLimitedPropertyTest, SettingOneEntry) {
    struct Case {
        const char* name;
        std::vector<TimeLimitedValue> before;
        bool add;
        int count;
        int expiry;
        std::vector<TimeLimitedValue> after;
    };
    // All three lie in the future and ascend, so a write drops none of them as expired and their
    // order in the list is predictable.
    const int a = kNow + 100, b = kNow + 300, c = kNow + 500;
    // Entries are matched by expiry: a match is replaced or, when adding, increased (2 + 5 = 7),
    // otherwise a new entry goes in. A count of 0 removes a matching entry that expires, but stays
    // as 0 in a never-expiring or a new one. Expiry 0 is sorted with the never-expiring entries,
    // ahead of an existing -1, yet is not merged with it.
    const Case cases[] = {
        {"replace count", {{1, a}, {2, -1}}, false, 9, a, {{9, a}, {2, -1}}},
        {"zero removes expiring entry", {{1, a}, {2, b}}, false, 0, a, {{2, b}}},
        {"zero keeps never-expiring entry at 0", {{1, a}, {2, -1}}, false, 0, -1, {{1, a}, {0, -1}}},
        {"zero on missing entry adds it", {{1, a}}, false, 0, b, {{1, a}, {0, b}}},
        {"expiring entries in ascending order", {{1, a}, {3, c}, {7, -1}}, false, 2, b,
         {{1, a}, {2, b}, {3, c}, {7, -1}}},
        {"earliest goes first", {{3, b}}, false, 1, a, {{1, a}, {3, b}}},
        {"never-expiring goes after expiring", {{1, a}}, false, 4, -1, {{1, a}, {4, -1}}},
        {"never-expiring before an existing one", {{1, a}, {4, -1}}, false, 6, 0, {{1, a}, {6, 0}, {4, -1}}},
        {"into an empty list", {}, false, 2, a, {{2, a}}},
        {"add to existing entry", {{1, a}, {2, -1}}, true, 5, -1, {{1, a}, {7, -1}}},
        {"add creates entry", {{2, -1}}, true, 5, b, {{5, b}, {2, -1}}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Replaces the whole list, so one store and one key serve all the cases.
        ASSERT_TRUE(store.set("k", t.before));
        EXPECT_TRUE(t.add ? store.addTimeLimitedProperty("k", t.count, t.expiry) : store.set("k", t.count, t.expiry));
        // Expiry 0 has passed by the time it is read; compare what was written.
        nlohmann::json expected = nlohmann::json::array();
        for (const auto& e : t.after) expected.push_back({{"c", e.c}, {"t", e.t}});
        EXPECT_EQ(store.getString("k"), expected.dump());
    }
}

TEST_F(TimeLimitedPropertyTest, TextThatIsNoListReadsAsEmpty) {
    struct Case {
        const char* stored;
        std::vector<TimeLimitedValue> read;
    };
    // Text that is not a JSON array gives an empty list, but a bad element does not spoil its
    // array: a missing or non-numeric count becomes 0 and a missing expiry -1. The element 7 thus
    // reads as {0, -1}, and {"c":2} as {2, -1}.
    const Case cases[] = {
        {"not json", {}},
        {R"({"c":1,"t":-1})", {}},
        {"[]", {}},
        {R"([{"c":"x","t":1700000009},{"t":-1},7,{"c":2}])", {{0, kNow + 9}, {0, -1}, {0, -1}, {2, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(store.set("k", c.stored));
        EXPECT_EQ(store.getTimeLimitedProperty("k"), c.read);
    }
    EXPECT_TRUE(store.getTimeLimitedProperty("missing").empty());
    // The fallback equals a real entry of count 0 that never expires, so this call cannot tell a
    // missing key from such an entry.
    EXPECT_EQ(store.getFirstTimeLimitedValue("missing"), (TimeLimitedValue{0, -1}));
    EXPECT_EQ(store.getTimeLimitedTotalCount("missing"), 0);
}

// The key's presence decides, not its content, and both overloads obey it: after the first call
// neither the single entry nor the list replaces {2, kNow + 60}.
TEST_F(TimeLimitedPropertyTest, InitialListIsStoredOnlyOnce) {
    EXPECT_TRUE(store.initValueIfNotExist("gift", 2, kNow + 60));
    EXPECT_FALSE(store.initValueIfNotExist("gift", 9, -1));
    EXPECT_FALSE(store.initValueIfNotExist("gift", std::vector<TimeLimitedValue>{{5, -1}}));
    EXPECT_EQ(store.getTimeLimitedProperty("gift"), (std::vector<TimeLimitedValue>{{2, kNow + 60}}));
    EXPECT_TRUE(store.initValueIfNotExist("other", std::vector<TimeLimitedValue>{{5, -1}}));
    EXPECT_EQ(store.getTimeLimitedTotalCount("other"), 5);
}

}  // namespace
