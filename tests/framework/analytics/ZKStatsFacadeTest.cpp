/*
 * Follows events and lifecycle calls from Stats through ZKStats into the factory's single engine.
 * SetUp links the two, and an engine exists only after onAppLaunch, so calls made earlier leave no
 * trace. The effects are read from the same cache file and server as in the engine tests, while
 * the fixture's own TestEngine is not started here.
 */
#include "Classes/Stats.h"
#include "framework/analytics/ZKStats.h"
#include "tests/framework/analytics/ZKStatsFixture.h"

namespace zkstats_test {
namespace {

using kavren::ZKStats;

// Makes the link for each test and clears it afterwards, so that Stats does not carry it into
// other suites.
class ZKStatsFacadeTest : public ZKStatsTest {
protected:
    void SetUp() override {
        ZKStatsTest::SetUp();
        ZKStats::linkToStats();
    }
    void TearDown() override {
        Stats::ownEngine() = {};
        ZKStatsTest::TearDown();
    }
};

struct FilterCase {
    const char* name;
    bool defaultFilter;
    bool passes;
};

TEST_F(ZKStatsFacadeTest, FilterDecidesWhatReachesTheCache) {
    // The default filter goes by case-sensitive prefix: "Gameplay" passes without an underscore,
    // "level_start" and "Lev" do not. With it off, "Notification_open" no longer passes, but the
    // Game_ and Level_ names still do.
    const FilterCase cases[] = {
        {"Level_start", true, true},        {"Notification_open", true, true}, {"Gameplay", true, true},
        {"Tutorial_step", true, true},      {"level_start", true, false},      {"Shop_show", true, false},
        {"Lev", true, false},               {"game_start", true, false},       {"Notification_open", false, false},
        {"Game_off", false, true},          {"Level_off", false, true},
    };
    Stats::onEvent("Game_before_launch");  // no engine yet: dropped
    Stats::onAppLaunch();
    waitIdle();
    ASSERT_NE(kavren::ZKStatsEngineFactory::getEngine(), nullptr);

    std::vector<std::string> expected;
    for (const FilterCase& c : cases) {
        // Nothing in the loop turns the filter on again, so rows with it off must stay at the end
        // of the table. The fixture's SetUp restores it for the next test.
        if (!c.defaultFilter) ZKStats::disableDefaultZarvickKey();
        EXPECT_EQ(ZKStats::passesFilter(c.name), c.passes) << c.name;
        Stats::onEvent(c.name, json{{"k", 1}});
        // Collected in call order, so the comparison also catches reordered events.
        if (c.passes) expected.push_back(c.name);
    }
    waitIdle();

    EXPECT_EQ(cachedTypes(), expected);
    const json cache = readFile(cacheFile());
    for (const json& e : cache["events"]) EXPECT_EQ(e["params"], (json{{"k", 1}})) << e;
}

TEST_F(ZKStatsFacadeTest, FormsOfAnEvent) {
    Stats::addCommonParameters({{"coll_state", 1}});
    Stats::onAppLaunch();
    Stats::onEvent("Game_common");  // Stats merges the common parameters in
    ZKStats::onEvent("Game_plain");
    // Text is parsed as JSON. Text that does not parse still yields a "params" key, holding null,
    // whereas an event sent without parameters has no such key.
    ZKStats::onEvent("Game_text", std::string("{\"a\":2}"));
    ZKStats::onEvent("Game_bad", "{not json");
    ZKStats::onEvent("Game_null", json());
    waitIdle();

    const json events = readFile(cacheFile())["events"];
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0]["params"], (json{{"coll_state", 1}}));
    EXPECT_FALSE(events[1].contains("params"));
    EXPECT_EQ(events[2]["params"], (json{{"a", 2}}));
    // Reading a missing key from a const json with operator[] is undefined, so the key is asserted
    // first.
    ASSERT_TRUE(events[3].contains("params"));
    EXPECT_TRUE(events[3]["params"].is_null());
    ASSERT_TRUE(events[4].contains("params"));
    EXPECT_TRUE(events[4]["params"].is_null());
}

TEST_F(ZKStatsFacadeTest, LifecycleReachesTheEngineThroughStats) {
    Stats::onAppEnterBackground();  // before launch: ignored
    Stats::onAppLaunch();
    waitIdle();
    tick(65.7f, 65.7f);
    Stats::onAppEnterBackground();
    waitIdle();
    ASSERT_TRUE(kavren::ZKStatsEngineFactory::getEngine()->isBackground());
    const json cache = readFile(cacheFile());
    ASSERT_EQ(typesOf(cache), std::vector<std::string>{"end_session"});
    EXPECT_EQ(cache["events"][0]["params"]["duration"], 65);

    // Set only now, so that end_session was still in the cache for the checks above; entering the
    // foreground then uploads it.
    setToken("tok-1");
    Stats::onAppEnterForeground();
    waitIdle();
    EXPECT_FALSE(kavren::ZKStatsEngineFactory::getEngine()->isBackground());
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(typesOf(uploads()[0]), std::vector<std::string>{"end_session"});
}

}  // namespace
}  // namespace zkstats_test
