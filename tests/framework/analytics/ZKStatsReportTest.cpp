/*
 * Covers when cached events become a batch and what happens to it on success, failure, restart or
 * a late answer. A table checks the decision alone, using hand-made snapshots. The other tests run
 * the whole path: the cache's events and uuid become the batch, it is posted, and the batch file
 * goes once the answer is ok. After a failure the batch stays and is sent again before newer
 * events. The reply set through answerUploads steers each test.
 */
#include <atomic>
#include <memory>

#include "engine/base/InFlight.h"
#include "tests/framework/analytics/ZKStatsFixture.h"

namespace zkstats_test {
namespace {

struct PolicyCase {
    const char* name;
    const char* token;
    bool pendingBatch;
    bool background;
    bool realTimeNewest;  // the newest event is in the real-time list
    int events;           // -1: the cache has no "events"
    // When false, the snapshot's newestType is left unset although events are counted.
    bool newestReadable;
    double sinceReport;   // seconds since the last successful report; < 0: never reported
    bool expected;
};
void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

// The rows also fix the precedence. A missing token beats a pending batch, and both a pending
// batch and a real-time newest event beat the background. Otherwise, in the foreground, one event
// is enough if nothing was reported yet. After a report it takes 5 events or more than 300
// seconds: 4 events after 10 seconds wait, as does 1 event at exactly 300.
const PolicyCase kPolicyCases[] = {
    {"NoTokenEvenWithBatch", "", true, false, false, 9, true, -1, false},
    {"BatchPendingInBackground", "t", true, true, false, 0, true, 10, true},
    {"NoEvents", "t", false, false, false, -1, true, -1, false},
    {"EmptyEvents", "t", false, false, false, 0, true, -1, false},
    {"NewestUnreadable", "t", false, false, false, 7, false, -1, false},
    {"RealTimeInBackground", "t", false, true, true, 1, true, 10, true},
    {"BackgroundWaits", "t", false, true, false, 9, true, -1, false},
    {"FirstCheckAfterLaunch", "t", false, false, false, 1, true, -1, true},
    {"FourRecent", "t", false, false, false, 4, true, 10, false},
    {"FiveRecent", "t", false, false, false, 5, true, 10, true},
    {"JustOver300s", "t", false, false, false, 1, true, 301, true},
    {"Exactly300s", "t", false, false, false, 1, true, 300, false},
};

class ZKStatsPolicyTest : public ZKStatsTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(ZKStatsPolicyTest, DecidesAsTheTableSays) {
    const PolicyCase& c = GetParam();
    setToken(c.token);
    // Only "Game_rt" is real-time, so "Game_x" below stands for an ordinary event.
    kavren::ZKStatsEngine::setRealTimeEvents({"Game_rt"});
    TestEngine& e = startEngine();
    if (c.background) e.onAppEnterBackground();
    // The clock stands at kEpoch, so the elapsed time is exactly the table's value, which the 300
    // and 301 rows depend on. A negative value leaves the new engine's own "never reported" state.
    if (c.sinceReport >= 0) e.setLastReportTime(static_cast<int64_t>(kEpoch - c.sinceReport));

    kavren::ZKStatsEngine::Snapshot state;
    if (c.pendingBatch) {
        state.batch = {{"uuid", "B"}, {"events", {event("Game_b")}}};
        state.batchSeq = 1;
    }
    // Separates two kinds of empty: -1 gives no event list at all, 0 gives a list with nothing in
    // it. Both end with a count of 0.
    state.hasEvents = c.events >= 0;
    state.eventCount = c.events > 0 ? static_cast<size_t>(c.events) : 0;
    if (c.events > 0 && c.newestReadable) state.newestType = c.realTimeNewest ? "Game_rt" : "Game_x";

    EXPECT_EQ(e.shouldReportNow(state), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Policy, ZKStatsPolicyTest, ::testing::ValuesIn(kPolicyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZKStatsTest, FirstEventGoesAtOnceThenFiveMakeTheNextBatch) {
    setToken("tok-1");
    startEngine();

    // Nothing has been reported yet, so a single event is sent without waiting for five.
    add({"Game_1"});
    auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(typesOf(sent[0]), std::vector<std::string>{"Game_1"});
    EXPECT_EQ(sent[0]["clientTimestamp"], static_cast<int64_t>(kEpoch));
    EXPECT_EQ(apiServer().requests()[0].header("X-ZKB-SESSION-TOKEN"), "tok-1");
    EXPECT_FALSE(exists(cacheFile()));
    EXPECT_FALSE(exists(batchFile()));
    EXPECT_EQ(engine().getLastReportTime(), static_cast<int64_t>(kEpoch));

    // The clock has not moved since the report and four events are below the report size of 5, so
    // all of them wait.
    add({"Game_2", "Level_3", "Tutorial_4", "Game_5"});
    EXPECT_EQ(uploads().size(), 1u);
    const json cache = readFile(cacheFile());
    EXPECT_NE(cache["uuid"], sent[0]["uuid"]);  // a new cache after the report, a new uuid

    // The fifth cached event completes the batch, which takes over the cache's uuid.
    add({"Game_6"});
    sent = uploads();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(typesOf(sent[1]), (std::vector<std::string>{"Game_2", "Level_3", "Tutorial_4", "Game_5", "Game_6"}));
    EXPECT_EQ(sent[1]["uuid"], cache["uuid"]);
    EXPECT_FALSE(exists(batchFile()));
}

TEST_F(ZKStatsTest, BackgroundHoldsEventsUntilForeground) {
    setToken("tok-1");
    startEngine();
    engine().onAppEnterBackground();
    // Five events would be sent at once in the foreground, so only the background state can be
    // holding them.
    add({"Game_1", "Game_2", "Game_3", "Game_4", "Game_5"});
    EXPECT_TRUE(uploads().empty());

    // Entering the foreground runs the check by itself; no further event is needed.
    engine().onAppEnterForeground();
    waitIdle();
    auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(typesOf(sent[0]).size(), 5u);
}

TEST_F(ZKStatsTest, NoTokenKeepsEventsUntilOneExists) {
    startEngine();
    add({"Game_1", "Game_2"});
    EXPECT_TRUE(uploads().empty());

    setToken("tok-1");
    // setToken only reloads the account, so the engine needs an occasion to check again.
    engine().onAppEnterForeground();
    waitIdle();
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(typesOf(uploads()[0]), (std::vector<std::string>{"Game_1", "Game_2"}));
}

TEST_F(ZKStatsTest, FailedUploadIsResentAndNewEventsWait) {
    // The handler stays installed on the server after this test body returns, so it shares
    // ownership of the counter instead of referring to a local.
    auto calls = std::make_shared<std::atomic<int>>(0);
    answerUploads([calls](const SeenRequest&) { return ++*calls == 1 ? Reply::text("down", 500) : Reply::json("{}"); });
    setToken("tok-1");
    startEngine();

    add({"Game_1"});
    EXPECT_EQ(typesOf(readFile(batchFile())), std::vector<std::string>{"Game_1"});
    // A failed upload must not count as a report, so the time stays at 0.
    EXPECT_EQ(engine().getLastReportTime(), 0);

    // Moving the clock by 2 seconds shows that clientTimestamp is set for each attempt, while uuid
    // and events stay those of the first.
    tick(2.0f, 2.0f);
    add({"Game_2"});
    auto sent = uploads();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["uuid"], sent[0]["uuid"]);
    EXPECT_EQ(typesOf(sent[1]), std::vector<std::string>{"Game_1"});
    EXPECT_EQ(sent[1]["clientTimestamp"], static_cast<int64_t>(kEpoch) + 2);
    EXPECT_FALSE(exists(batchFile()));
    // "Game_2" prompted the resend but is not part of it. Once that succeeds a report has just
    // been made, so this single event waits.
    EXPECT_EQ(cachedTypes(), std::vector<std::string>{"Game_2"});
}

TEST_F(ZKStatsTest, PendingBatchSurvivesARestartAndGoesFirst) {
    answerUploads(Reply::text("down", 500));
    setToken("tok-1");
    startEngine();
    add({"Game_1"});
    // The old batch is tried again and fails again, which leaves "Game_1" in the batch file and
    // "Game_2" in the cache.
    add({"Game_2"});
    const std::string uuid = readFile(batchFile())["uuid"];

    answerUploads(Reply::json("{}"));
    // Forgets the failed attempts, so the count below covers only what the restarted engine sends.
    apiServer().clearRequests();
    startEngine();

    auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["uuid"], uuid);
    EXPECT_EQ(typesOf(sent[0]), std::vector<std::string>{"Game_1"});
    EXPECT_EQ(cachedTypes(), std::vector<std::string>{"Game_2"});
}

TEST_F(ZKStatsTest, OneUploadInFlight) {
    auto gate = apiServer().makeGate();
    answerUploads([gate](const SeenRequest&) {
        gate->wait();
        return Reply::json("{}");
    });
    setToken("tok-1");
    startEngine();
    // Calls addEvent directly, because add() would wait for an answer that the gate is holding
    // back.
    engine().addEvent(event("Game_1"));
    // Waits until the request has reached the server and is the only work left in flight.
    ASSERT_TRUE(waitUntil([] { return apiServer().requestCount() == 1 && engine::InFlight::count() == 1; }));
    ASSERT_TRUE(engine().isUploading());

    // The foreground check and the new event are both occasions to report, and a batch is pending,
    // yet neither may start a second upload.
    engine().onAppEnterForeground();
    engine().addEvent(event("Game_2"));
    // Back at 1 means the extra work is done and only the held upload remains.
    ASSERT_TRUE(waitUntil([] { return engine::InFlight::count() == 1; }));
    // Must come before waitIdle, which could not finish while the reply is held.
    gate->open();
    waitIdle();

    auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(engine().isUploading());
    EXPECT_FALSE(exists(batchFile()));
    EXPECT_EQ(cachedTypes(), std::vector<std::string>{"Game_2"});
}

TEST_F(ZKStatsTest, LateAnswerToAnOlderBatchKeepsTheNewerOne) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    answerUploads([calls](const SeenRequest&) { return ++*calls == 1 ? Reply::json("{}") : Reply::text("down", 500); });
    setToken("tok-1");
    startEngine();
    add({"Game_A"});  // batch 1, answered ok
    ASSERT_FALSE(exists(batchFile()));

    // Back to "never reported"; otherwise "Game_B" alone, right after a report, would wait in the
    // cache and no second batch would form.
    engine().setLastReportTime(0);
    add({"Game_B"});  // batch 2, its upload fails
    ASSERT_EQ(typesOf(readFile(batchFile())), std::vector<std::string>{"Game_B"});

    // The answer carries batch number 1 while batch 2 is pending. Removing the file on any ok
    // answer would lose "Game_B", which has not been delivered.
    engine().onReportAnswered(1, true);  // a second answer to batch 1 arrives late
    waitIdle();
    EXPECT_EQ(typesOf(readFile(batchFile())), std::vector<std::string>{"Game_B"});

    answerUploads(Reply::json("{}"));
    engine().onAppEnterForeground();
    waitIdle();
    auto sent = uploads();
    // One upload for "Game_A", the failed one for "Game_B" and its resend.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(typesOf(sent[2]), std::vector<std::string>{"Game_B"});
    EXPECT_FALSE(exists(batchFile()));
}

}  // namespace
}  // namespace zkstats_test
