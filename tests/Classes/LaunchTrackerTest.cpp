/*
 * Launches the user time tracker at chosen local times and checks what it stores in the settings
 * and what it sends to Firebase. The clock and the time zone are set by hand, so calendar days,
 * daylight saving and session lengths are exact. Login days and streaks follow local calendar
 * dates, whereas the retention events follow full 24-hour spans since the first launch, and many
 * cases exist to keep these two apart. Most tests drive a tracker of their own; the last one goes
 * through the static facade, which makes its tracker at the first launch.
 */
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Settings.h"
#include "Classes/Stats.h"
#include "Classes/UserTimeTracker.h"
#include "Classes/UserTimeTrackerImpl.h"
#include "bridge/Melvo.h"
#include "engine/platform/Clock.h"
#include "engine/platform/JavaCalls.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"
#include "tests/support/WallClock.h"

namespace {

// POSIX zone rules need no zone files: Tokyo (UTC+9, no daylight saving) and New York.
constexpr const char* kTokyo = "JST-9";
// The rules start daylight saving on the second Sunday of March, which is 10 March in 2024, and
// end it on the first Sunday of November.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

// A local wall-clock time, turned into epoch seconds by at(). Day 0 is 1 March itself, so {8, 12}
// means noon on 9 March.
struct LocalStamp {
    int day;  // days after 1 March 2024
    int hour;
    int minute = 0;
    int second = 0;
};

class LaunchTrackerTest : public engine::test::EngineTest {
protected:
    // The zone is set before any test calls at(), and the version is in place before a launch can
    // read it. Clearing the sent events keeps those of earlier tests out of the counts.
    void SetUp() override {
        EngineTest::SetUp();
        setTimeZone(kTokyo);
        setJava(melvo::kMelvoClass, "getVersion", "3.2.1");
        stats_test::clearSent();
    }
    // The result depends on the zone in force at the time of the call, so setTimeZone has to come
    // first.
    static int64_t at(const LocalStamp& s) { return engine::test::localTime(2024, 3, 1 + s.day, s.hour, s.minute, s.second); }

    // The clock must be set before the call, since the tracker takes the launch time from it.
    void launchAt(int64_t seconds) {
        engine::Clock::setEpoch(static_cast<double>(seconds));
        _tracker.onAppLaunch();
    }

    // Names in the order they were sent, repeats included, so that comparing the list also catches
    // an event sent twice.
    static std::vector<std::string> firebaseEventNames() {
        std::vector<std::string> names;
        for (const auto& sent : stats_test::sentTo("firebase")) names.push_back(sent.name);
        return names;
    }
    // Keeps each value sent under the name, in order, as several launches can send the same
    // property again.
    static std::vector<std::pair<std::string, std::string>> propertiesNamed(const std::string& name) {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& p : stats_test::firebaseUserProperties())
            if (p.first == name) found.push_back(p);
        return found;
    }

    // Built directly, so the facade does not know it: UserTimeTracker::getInstance() stays null
    // while this one exists.
    UserTimeTrackerImpl _tracker;
};

TEST_F(LaunchTrackerTest, FirstLaunchStoresTimeAndVersionAndCountsOneDay) {
    const int64_t t0 = at({0, 10});
    launchAt(t0);

    EXPECT_EQ(Settings::getInt(Settings::kFirstLaunchTime, 0), t0);
    EXPECT_EQ(Settings::getString(Settings::kFirstInstallVersion), "3.2.1");
    EXPECT_EQ(Settings::getInt(Settings::kLastLaunchTime, 0), t0);
    EXPECT_EQ(Settings::getInt(Settings::kLoginDays, 0), 1);
    // The fallback -1 can't be mistaken for a stored count, so a key that was never written fails
    // here and is recognised in the next check.
    EXPECT_EQ(Settings::getInt(Settings::kStreakLoginDays, -1), 1);
    EXPECT_EQ(Settings::getInt(Settings::kMaxStreakLoginDays, -1), -1) << "a first launch starts no streak record";
    EXPECT_EQ(_tracker.getSessionStart(), t0);
    EXPECT_TRUE(firebaseEventNames().empty()) << "day 0 has no retention event";
    EXPECT_EQ(propertiesNamed("lt_login_days"), (std::vector<std::pair<std::string, std::string>>{{"lt_login_days", "1"}}));
    EXPECT_EQ(propertiesNamed("streak_login_days"),
              (std::vector<std::pair<std::string, std::string>>{{"streak_login_days", "1"}}));
}

TEST_F(LaunchTrackerTest, LaterLaunchKeepsFirstLaunchAndVersion) {
    const int64_t t0 = at({0, 10});
    launchAt(t0);
    // The app is now at a newer version, yet the stored install version must stay the one of the
    // first launch.
    setJava(melvo::kMelvoClass, "getVersion", "4.0.0");
    const int64_t t1 = at({3, 9});
    launchAt(t1);

    EXPECT_EQ(Settings::getInt(Settings::kFirstLaunchTime, 0), t0);
    EXPECT_EQ(Settings::getString(Settings::kFirstInstallVersion), "3.2.1");
    EXPECT_EQ(Settings::getInt(Settings::kLastLaunchTime, 0), t1);
}

// One launch history with the totals expected after its last launch. The events are listed in the
// order of sending.
struct DayCase {
    const char* label;
    const char* zone;
    std::vector<LocalStamp> launches;  // the first one is the first launch ever
    int loginDays;
    int streak;
    int maxStreak;  // -1: never written
    std::vector<std::string> events;
};

// In the first case the second launch comes 30 hours after the first, which is one full day, and
// the third after 34 hours, still day 1, so one event is sent. In the daylight saving case the
// launches come 23 and 47 hours after the first: three calendar days, but day 1 is reached only at
// the third launch.
TEST_F(LaunchTrackerTest, LoginDaysStreaksAndRetentionEvents) {
    // A streak of 1 writes no maximum, hence the -1 wherever no two days follow each other. In the
    // long case the streak climbs to 4, falls to 1 after the gap and ends at 2, while the maximum
    // stays 4.
    const DayCase cases[] = {
        {"30 hours after the first: day 1 once, the same day again sends nothing",
         kTokyo, {{0, 10}, {1, 16}, {1, 20}}, 2, 2, 2, {"Day_1_retention"}},
        {"8 days after the first: no retention event, the gap resets the streak",
         kTokyo, {{0, 10}, {8, 11}}, 2, 1, -1, {}},
        {"consecutive days raise streak and maximum; a gap keeps the maximum",
         kTokyo, {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {6, 14}, {7, 15}}, 6, 2, 4,
         {"Day_1_retention", "Day_2_retention", "Day_3_retention", "Day_6_retention", "Day_7_retention"}},
        {"one local day across the UTC date line (08:00 and 10:00 in Tokyo)",
         kTokyo, {{0, 8}, {0, 10}}, 1, 1, -1, {}},
        {"local midnight: 23:59:59 then 00:00:00 is the next day",
         kTokyo, {{0, 23, 59, 59}, {1, 0, 0, 0}}, 2, 2, 2, {}},
        {"the next calendar day under 24 hours later: a streak day, still day 0 for retention",
         kTokyo, {{0, 0, 30}, {0, 23, 30}, {1, 0, 10}}, 2, 2, 2, {}},
        {"the 23-hour day of spring daylight saving is one day",
         kNewYork, {{8, 12}, {9, 12}, {10, 12}}, 3, 3, 3, {"Day_1_retention"}},
        {"a missed day 1 is not sent later; day 2 is, once",
         kTokyo, {{0, 10}, {2, 12}, {2, 13}}, 2, 1, -1, {"Day_2_retention"}},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.label);
        // SetUp runs once for the whole table, so the store has to be emptied here; otherwise the
        // first launch of the next case would count as a later one.
        engine::PreferenceStore::getInstance()->deleteAll();
        stats_test::clearSent();
        setTimeZone(c.zone);
        // A new tracker for each case keeps state held in memory from passing into the next.
        UserTimeTrackerImpl tracker;
        for (const LocalStamp& stamp : c.launches) {
            // The zone was set above, before this conversion; the same stamp means another moment
            // in another zone.
            engine::Clock::setEpoch(static_cast<double>(at(stamp)));
            tracker.onAppLaunch();
        }

        EXPECT_EQ(Settings::getInt(Settings::kLoginDays, 0), c.loginDays);
        EXPECT_EQ(Settings::getInt(Settings::kStreakLoginDays, -1), c.streak);
        EXPECT_EQ(Settings::getInt(Settings::kMaxStreakLoginDays, -1), c.maxStreak);
        EXPECT_EQ(firebaseEventNames(), c.events);
        // The event name is also the settings key of its sent flag, which keeps a second launch on
        // the same day from sending it again.
        for (const std::string& event : c.events) EXPECT_TRUE(Settings::getBool(event, false)) << event;

        // Properties are sent at several launches of a case, so the last value is the one that
        // counts. "none" stands for a property that was never sent.
        auto lastValue = [](const std::string& name) {
            auto found = propertiesNamed(name);
            return found.empty() ? std::string("none") : found.back().second;
        };
        EXPECT_EQ(lastValue("lt_login_days"), std::to_string(c.loginDays));
        EXPECT_EQ(lastValue("streak_login_days"), std::to_string(c.streak));
        EXPECT_EQ(lastValue("max_streak_login_days"), c.maxStreak < 0 ? "none" : std::to_string(c.maxStreak));
    }
}

TEST_F(LaunchTrackerTest, ForegroundTimeAddsUpInWholeSeconds) {
    const int64_t t0 = at({0, 10});
    _tracker.onAppEnterBackground();
    EXPECT_EQ(Settings::getInt(Settings::kAccumulateTime, -1), -1) << "no session before a launch";

    launchAt(t0);
    _tracker.onAppEnterBackground();
    EXPECT_EQ(Settings::getInt(Settings::kAccumulateTime, -1), -1) << "a session of 0 s adds nothing";

    // The earlier background call added nothing and left the session start in place, so this one
    // measures from the launch. 59.6 s count as 59: the fraction is dropped, not rounded.
    engine::Clock::advance(59.6);
    _tracker.onAppEnterBackground();
    EXPECT_EQ(Settings::getInt(Settings::kAccumulateTime, -1), 59);

    // 59.6 + 1000.4 = 1060 s after the launch. The new session starts there and adds 120 of its
    // 120.4 s, giving 59 + 120 = 179.
    engine::Clock::advance(1000.4);  // back at a whole second
    _tracker.onAppEnterForeground();
    engine::Clock::advance(120.4);
    _tracker.onAppEnterBackground();
    EXPECT_EQ(Settings::getInt(Settings::kAccumulateTime, -1), 179) << "time in the background does not count";
}

// Treated as a launch, the return two days later would raise the login days to 2 and send
// Day_2_retention. Coming to the foreground must do neither, and must leave the last launch time
// alone.
TEST_F(LaunchTrackerTest, ReturningOnAnotherDayIsNoLogin) {
    launchAt(at({0, 10}));
    _tracker.onAppEnterBackground();
    engine::Clock::setEpoch(static_cast<double>(at({2, 10})));
    _tracker.onAppEnterForeground();

    EXPECT_EQ(Settings::getInt(Settings::kLoginDays, 0), 1);
    EXPECT_EQ(Settings::getInt(Settings::kLastLaunchTime, 0), at({0, 10}));
    EXPECT_TRUE(firebaseEventNames().empty());
}

// setLinks false leaves both callbacks empty, as before the managers exist; the tracker must then
// report 0 for both states.
struct RotationCase {
    const char* label;
    bool setLinks;
    bool challenge;
    bool event;
    int collState;
    int evtState;
};

TEST_F(LaunchTrackerTest, LaunchSetsChallengeAndEventStates) {
    const RotationCase cases[] = {
        {"no managers yet", false, false, false, 0, 0},
        {"a challenge is running", true, true, false, 1, 0},
        {"a mini event is running", true, false, true, 0, 1},
        {"both running", true, true, true, 1, 1},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto& link = UserTimeTracker::rotations();
        // The links are shared static state, so those of the previous case are dropped first.
        link = {};
        if (c.setLinks) {
            // The callback refers to the current table entry, which is gone after the test; that
            // is why the links are emptied at the end.
            link.isChallengeGoing = [&c] { return c.challenge; };
            link.isEventGoing = [&c] { return c.event; };
        }
        // The cases relaunch at the same moment with the store kept, so the states must be set at
        // every launch and not just at the first of a day.
        launchAt(at({0, 10}));
        const nlohmann::json& common = Stats::getCommonParameters();
        // The fallback -1 tells a missing parameter from a state of 0.
        EXPECT_EQ(common.value("coll_state", -1), c.collState);
        EXPECT_EQ(common.value("evt_state", -1), c.evtState);
    }
    UserTimeTracker::rotations() = {};
}

TEST_F(LaunchTrackerTest, FacadeMakesOneTrackerAtTheFirstLaunch) {
    // Before a launch these calls must do nothing and create nothing. The null check below also
    // needs a start without a tracker left by an earlier test.
    UserTimeTracker::onAppEnterForeground();
    UserTimeTracker::onAppEnterBackground();
    EXPECT_EQ(UserTimeTracker::getInstance(), nullptr);
    EXPECT_EQ(UserTimeTracker::getLastLaunchTime(), 0);

    const int64_t t0 = at({0, 10});
    engine::Clock::setEpoch(static_cast<double>(t0));
    UserTimeTracker::onAppLaunch();
    UserTimeTrackerImpl* tracker = UserTimeTracker::getInstance();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(UserTimeTracker::getLastLaunchTime(), t0);

    engine::Clock::advance(30);
    UserTimeTracker::onAppEnterBackground();
    EXPECT_EQ(Settings::getInt(Settings::kAccumulateTime, 0), 30);

    engine::Clock::setEpoch(static_cast<double>(at({1, 10})));
    UserTimeTracker::onAppLaunch();
    // The second launch reuses the tracker and counts the new day on it.
    EXPECT_EQ(UserTimeTracker::getInstance(), tracker);
    EXPECT_EQ(UserTimeTracker::getLastLaunchTime(), at({1, 10}));
    EXPECT_EQ(Settings::getInt(Settings::kLoginDays, 0), 2);
}

}  // namespace
