/*
 * Tests the store for counted props such as coins: initial values, spending and gifts, syncing,
 * lifetime use, listeners and the default holder. The balances live in the shared UserProperty and
 * not in a PropStore, so tests set them there directly and read them through different stores. A
 * change is followed along its outputs: the stored number, the events and user properties sent to
 * Firebase, and the calls to listeners. The fixture clears what was sent before each test, so that
 * a test sees just its own traffic.
 */
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/GameProps.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "engine/base/Log.h"
#include "framework/storage/UserProperty.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

using nlohmann::json;
using zkui::PropStore;

// Keeps each notification in order of arrival. onTold runs after the entry is stored and still
// inside the store's pass over its listeners, which lets a test change the registrations in the
// middle of that pass.
struct RecordingListener : zkui::PropChangeListener {
    void onPropChanged(const std::string& prop, const std::string& way) override {
        told.emplace_back(prop, way);
        if (onTold) onTold();
    }
    std::vector<std::pair<std::string, std::string>> told;
    std::function<void()> onTold;
};

class PropStoreTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stats_test::recordOwnEngine();
        stats_test::clearSent();
    }
    static kavren::UserProperty* properties() { return kavren::UserProperty::shared(); }
    // Events as Firebase got them: (name, params).
    static std::vector<std::pair<std::string, json>> events() {
        std::vector<std::pair<std::string, json>> result;
        // An event sent without params is compared as a null JSON value.
        for (const auto& sent : stats_test::sentTo("firebase")) result.emplace_back(sent.name, sent.params.value_or(json()));
        return result;
    }

    // Has no balance of its own: a value written through properties() or through another PropStore
    // shows up here as well.
    PropStore store;
};

struct InitCase {
    const char* label;
    bool storedBefore;
    int stored;
    int expected;
};

TEST_F(PropStoreTest, InitialValuesOnlyFillPropsNeverStored) {
    // The last row is the edge: a stored 0 counts as a value, so a player who spent everything is
    // not given 200 again. The stored number is unused where storedBefore is false.
    const InitCase cases[] = {
        {"fresh install", false, 0, 200},
        {"later start", true, 35, 35},
        {"later start with nothing left", true, 0, 0},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Makes a row without a stored value start from nothing, whatever its place in the table.
        properties()->clearData();
        if (c.storedBefore) properties()->set(zkui::kPropTypeCoin, c.stored);
        store.setInitValues({{zkui::kPropTypeCoin, 200}});
        EXPECT_EQ(store.get(zkui::kPropTypeCoin), c.expected);
    }
    EXPECT_TRUE(events().empty());
}

TEST_F(PropStoreTest, TheGameStartsTheCoinPropAt200Once) {
    PropStore* coins = setUpDefaultPropStore();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(zkui::DataStores::getDefault()->getPropStore(), coins);
    EXPECT_EQ(coins->get(zkui::kPropTypeCoin), kInitialCoins);
    // Moves the balance off its initial value, 200 - 50 = 150. If the second set-up filled the
    // prop again, it would read 200.
    ASSERT_TRUE(coins->add(zkui::kPropTypeCoin, -50, zkui::kPropChangeWayUseInGame));

    EXPECT_EQ(setUpDefaultPropStore(), coins);
    EXPECT_EQ(coins->get(zkui::kPropTypeCoin), 150);
    // What the next launch reads from the file.
    kavren::UserProperty reopened;
    ASSERT_TRUE(reopened.init());
    EXPECT_EQ(reopened.getInt(zkui::kPropTypeCoin), 150);
    // Goes through another store on purpose: the initial 200 must give way to the stored 150 there
    // too.
    store.setInitValues({{zkui::kPropTypeCoin, kInitialCoins}});
    EXPECT_EQ(store.get(zkui::kPropTypeCoin), 150);
}

// One call of add and all it may touch. In a refused row everything stays as it was: the balance,
// the lifetime use of 7, no event, no user property and no listener call.
struct AddCase {
    const char* label;
    int stored;
    int amount;
    const char* way;
    bool accepted;
    int balance;
    int ltUsed;  // lifetime use afterwards (starts at 7)
    std::vector<std::pair<std::string, json>> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    bool told;
};

TEST_F(PropStoreTest, AddStoresReportsAndTellsOrRefusesWhole) {
    // A spend of 100 from 250 leaves 150, raises lifetime use from 7 to 107 and is reported as a
    // positive 100. Gifts leave lifetime use alone. The way "test" moves the balance and tells
    // listeners but sends nothing. The last two rows guard the arithmetic: INT_MAX + 1 does not
    // fit an int, and INT_MIN has no positive counterpart to report as used.
    const AddCase cases[] = {
        {"spend refused", 80, -100, "game", false, 80, 7, {}, {}, false},
        {"spend",
         250,
         -100,
         "game",
         true,
         150,
         107,
         {{"coins_used", {{"amount", 100}, {"way", "game"}}}},
         {{"coins_count", "150"}, {"lt_coins_used", "107"}},
         true},
        {"spend to zero",
         100,
         -100,
         "game",
         true,
         0,
         107,
         {{"coins_used", {{"amount", 100}, {"way", "game"}}}},
         {{"coins_count", "0"}, {"lt_coins_used", "107"}},
         true},
        {"gift", 10, 50, "free", true, 60, 7, {{"coins_get", {{"amount", 50}, {"way", "free"}}}}, {{"coins_count", "60"}}, true},
        {"rewarded video", 0, 20, "rv", true, 20, 7, {{"coins_get", {{"amount", 20}, {"way", "rv"}}}}, {{"coins_count", "20"}}, true},
        {"test gift reports nothing", 10, 50, "test", true, 60, 7, {}, {}, true},
        {"test spend leaves lifetime use", 100, -30, "test", true, 70, 7, {}, {}, true},
        {"beyond the int range refused", INT_MAX, 1, "free", false, INT_MAX, 7, {}, {}, false},
        {"most negative amount refused", 5, INT_MIN, "game", false, 5, 7, {}, {}, false},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.label);
        PropStore props;
        RecordingListener listener;
        props.addListener(zkui::kPropTypeCoin, &listener);
        properties()->set(zkui::kPropTypeCoin, c.stored);
        properties()->set(PropStore::totalUsedKey(zkui::kPropTypeCoin), 7);
        // Comes after the balances are set, so that the lists below hold only what add itself
        // sent.
        stats_test::clearSent();

        EXPECT_EQ(props.add(zkui::kPropTypeCoin, c.amount, c.way), c.accepted);
        EXPECT_EQ(props.get(zkui::kPropTypeCoin), c.balance);
        EXPECT_EQ(props.getTotalUsed(zkui::kPropTypeCoin), c.ltUsed);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(stats_test::firebaseUserProperties(), c.userProperties);
        using Told = std::vector<std::pair<std::string, std::string>>;
        const Told expectedTold = c.told ? Told{{"coins", c.way}} : Told{};
        EXPECT_EQ(listener.told, expectedTold);
    }
}

// A registration counts, not the listener: registered twice, it hears each change twice. One
// removal takes away one registration, so the count goes from 2 to 3 with the next change, and
// stays at 3 once the second is gone.
TEST_F(PropStoreTest, ListenersAreToldPerRegistration) {
    RecordingListener twice;
    RecordingListener other;
    store.addListener(zkui::kPropTypeCoin, &twice);
    store.addListener(zkui::kPropTypeCoin, &twice);
    store.addListener(zkui::kPropTypeHint, &other);

    store.add(zkui::kPropTypeCoin, 5, zkui::kPropChangeWayFree);
    EXPECT_EQ(twice.told.size(), 2u);
    EXPECT_TRUE(other.told.empty());

    store.removeListener(zkui::kPropTypeCoin, &twice);
    store.add(zkui::kPropTypeCoin, 5, zkui::kPropChangeWayFree);
    EXPECT_EQ(twice.told.size(), 3u);

    store.removeListener(zkui::kPropTypeCoin, &twice);
    store.removeListener(zkui::kPropTypeCoin, &twice);  // no longer there: nothing happens
    store.add(zkui::kPropTypeCoin, 5, zkui::kPropChangeWayFree);
    EXPECT_EQ(twice.told.size(), 3u);
}

TEST_F(PropStoreTest, ListenerRemovedDuringAPassIsNotTold) {
    RecordingListener first;
    RecordingListener second;
    RecordingListener added;
    // Changes the list while the store is walking it. The removed listener comes after this one,
    // so its turn is still ahead when it goes.
    first.onTold = [&] {
        store.removeListener(zkui::kPropTypeCoin, &second);
        store.addListener(zkui::kPropTypeCoin, &added);
    };
    store.addListener(zkui::kPropTypeCoin, &first);
    store.addListener(zkui::kPropTypeCoin, &second);

    store.add(zkui::kPropTypeCoin, 1, zkui::kPropChangeWayFree);
    EXPECT_EQ(first.told.size(), 1u);
    EXPECT_TRUE(second.told.empty());
    EXPECT_TRUE(added.told.empty());  // joined during the pass: told from the next one

    // Without this reset the next pass would register the third listener once more.
    first.onTold = nullptr;
    store.notifyChanged(zkui::kPropTypeCoin, zkui::kPropChangeWayFree);
    EXPECT_EQ(added.told.size(), 1u);
}

TEST_F(PropStoreTest, SyncStoresTheServerValueWithoutAnEvent) {
    RecordingListener listener;
    store.addListener(zkui::kPropTypeCoin, &listener);
    properties()->set(zkui::kPropTypeCoin, 40);
    // The value replaces the balance: 40 becomes 900, not 940. Lifetime use does not move, but the
    // count still goes out as a user property and listeners hear the way "sync".
    store.sync(zkui::kPropTypeCoin, 900);

    EXPECT_EQ(store.get(zkui::kPropTypeCoin), 900);
    EXPECT_EQ(store.getTotalUsed(zkui::kPropTypeCoin), 0);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(stats_test::firebaseUserProperties(),
              (std::vector<std::pair<std::string, std::string>>{{"coins_count", "900"}}));
    EXPECT_EQ(listener.told, (std::vector<std::pair<std::string, std::string>>{{"coins", "sync"}}));
}

// The user property is sent after each step with the running total, 30 and then 30 + 12 = 42, not
// with the step itself.
TEST_F(PropStoreTest, LifetimeUseAddsAndFollowsAsAUserProperty) {
    store.addLtUsed(zkui::kPropTypeCoin, 30);
    store.addLtUsed(zkui::kPropTypeCoin, 12);
    EXPECT_EQ(store.getTotalUsed(zkui::kPropTypeCoin), 42);
    EXPECT_EQ(properties()->getInt("lt_coins_used"), 42);
    EXPECT_EQ(stats_test::firebaseUserProperties(),
              (std::vector<std::pair<std::string, std::string>>{{"lt_coins_used", "30"}, {"lt_coins_used", "42"}}));
}

struct AssertCase {
    const char* label;
    const char* prop;
    int amount;
};

TEST_F(PropStoreTest, EmptyNameOrZeroAmountLogsAnAssertionAndGoesOn) {
    const AssertCase cases[] = {{"zero amount", "coins", 0}, {"empty name", "", 5}};
    for (const AssertCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Made anew in each round, so the count of one covers this call to add alone.
        engine::LogCapture log;
        const int before = store.get(c.prop);
        // The assertion is only logged: add still returns true and carries the amount out, 0 in
        // one row and 5 under the empty name in the other.
        EXPECT_TRUE(store.add(c.prop, c.amount, zkui::kPropChangeWayFree));
        EXPECT_EQ(store.get(c.prop), before + c.amount);
        EXPECT_EQ(log.count("assertion failed"), 1u);
        EXPECT_TRUE(log.contains("PropStore.cpp, add,"));
    }
}

TEST_F(PropStoreTest, DefaultHolderIsMadeOnceAndFilledByTheBuilder) {
    zkui::DataStores* holder = zkui::DataStores::getDefault();
    EXPECT_EQ(zkui::DataStores::getDefault(), holder);
    EXPECT_EQ(holder->getPropStore(), nullptr);
    // The builder writes into the default holder at once; there is no closing call to make.
    zkui::DataStores::Builder().setPropStore(&store);
    EXPECT_EQ(zkui::DataStores::getDefault()->getPropStore(), &store);

    engine::LogCapture log;
    // Replacing a holder that already exists logs an assertion, yet the new, empty one takes its
    // place.
    zkui::DataStores::setDefault(std::make_unique<zkui::DataStores>());
    EXPECT_TRUE(log.contains("DataStores.cpp, setDefault,"));
    EXPECT_EQ(zkui::DataStores::getDefault()->getPropStore(), nullptr);
}

TEST_F(PropStoreTest, FirstDefaultHolderSetsQuietly) {
    engine::LogCapture log;
    auto holder = std::make_unique<zkui::DataStores>();
    // Taken before the move, which leaves the unique_ptr empty. getDefault must not be called
    // before setDefault in this test, because it would make a holder and the set would no longer
    // be quiet.
    zkui::DataStores* raw = holder.get();
    zkui::DataStores::setDefault(std::move(holder));
    EXPECT_EQ(zkui::DataStores::getDefault(), raw);
    EXPECT_EQ(log.count("assertion failed"), 0u);
}

}  // namespace
