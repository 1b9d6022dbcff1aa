/*
 * Runs the A/B test manager against a local HTTP server and the real experiment database, then
 * checks the states, downloads, database rows and analytics tags that result. A test first stores
 * what an earlier run would have left and sets the server's answers, then calls preload() to send
 * the request, merge the answer and finish the downloads, and last calls startExperiment() with
 * level indexes to move experiments on. Rows must be stored before the first use of manager(),
 * which reads them at start-up. Server routes, recorded requests, the database and the manager are
 * shared state, so the order of these steps matters. The last test needs none of this and checks
 * the answer parser on plain strings.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Stats.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "framework/abtesting/ABTestingManager.h"
#include "framework/abtesting/ExperimentDB.h"
#include "tests/framework/storage/StorageTestSupport.h"
#include "tests/support/LocalServer.h"

namespace kavren {
namespace {

using engine::test::apiServer;
using engine::test::Reply;
using engine::test::SeenRequest;
using json = nlohmann::json;

// The body depends on the id, so a download stored under the wrong id shows up when the bytes are
// compared.
std::string puzzleBytes(int id) { return "puzzle-bytes-" + std::to_string(id); }

// A stored experiment, as an earlier run left it.
void storeExperiment(int id, int start, int end, std::unordered_map<int, int> puzzles, int state) {
    // The local reference owns the experiment until the function returns. The row carries the
    // state given here, so a test can begin in the middle of an experiment's life.
    auto experiment = engine::adoptRef(new Experiment());
    experiment->setId(id);
    experiment->setName("stored" + std::to_string(id));
    experiment->setStart(start);
    experiment->setEnd(end);
    experiment->setGroupName("g" + std::to_string(id));
    experiment->getPuzzles() = std::move(puzzles);
    experiment->setState(state);
    ExperimentDB::shared()->insertExperiment(experiment.get());
}

// Marks a puzzle as already downloaded, so that start-up or a merge has no reason to ask the
// server for it.
void storePuzzle(int id) {
    const std::string bytes = puzzleBytes(id);
    ExperimentDB::shared()->insertPuzzle(id, DataRef::copy(bytes.data(), static_cast<int>(bytes.size())));
}

// Builds one entry of matchedExpList in the shape the server sends: the level range under "scope",
// the group and the puzzles under "conf". `data` holds (level, puzzle id) pairs and may break the
// reading rules on purpose, for example with a level outside min..max.
json experimentJson(int id, int min, int max, const std::vector<std::pair<int, int>>& data,
                    const std::string& group = "B") {
    // Starts as an explicit array because a default json value is null, and empty `data` would
    // then be sent as null instead of [].
    json entries = json::array();
    for (const auto& [level, puzzleId] : data) entries.push_back({{"level", level}, {"puzzleId", puzzleId}});
    return {{"id", id},
            {"name", "exp" + std::to_string(id)},
            {"scope", {{"min", min}, {"max", max}}},
            {"conf", {{"groupName", group}, {"data", entries}}}};
}

// Fixture for the manager tests: default server routes, shortcuts for setting answers, and lookups
// into the manager's experiments and the requests the server saw.
class ABTestingTest : public storage_test::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // listening server.
        ASSERT_GT(apiServer().port(), 0);
        apiServer().clearRequests();
        // Serves any puzzle id. The handler cuts the id out of the path:
        // "/api/generalPuzzle/100/data" leaves "100/data", then "100", and the reply is
        // "puzzle-bytes-100". Tests later set a route for one exact id to make that download fail
        // or wait.
        apiServer().route("GET", "/api/generalPuzzle/(-?[0-9]+)/data", [](const SeenRequest& request) {
            const std::string id = request.path.substr(std::string("/api/generalPuzzle/").size());
            return Reply::text(puzzleBytes(std::stoi(id.substr(0, id.find('/')))));
        });
        // The default experiment answer is an empty object, so a test that sets nothing still gets
        // a successful reply.
        answer(json::object());
    }

    // The body is turned into text here, so changing the json afterwards has no effect. Calling it
    // again replaces the answer for the next request.
    void answer(const json& body) { apiServer().route("GET", "/api/experiment", Reply::json(body.dump())); }
    // With endIndex left at 0 the answer moves no cache end forward, so a later preload() at the
    // same level is not held back by it.
    void answerExperiments(const json& list, int endIndex = 0) {
        answer({{"matchedExpList", list}, {"endIndex", endIndex}});
    }

    // Requests in the order the server recorded them. The path is compared whole, without the
    // query, which is read through param().
    std::vector<SeenRequest> requestsTo(const std::string& path) const {
        std::vector<SeenRequest> out;
        for (const auto& request : apiServer().requests())
            if (request.path == path) out.push_back(request);
        return out;
    }
    // The "index" parameter of each experiment request, as text. Comparing the whole list checks
    // the number of requests, their order and their values at once.
    std::vector<std::string> experimentIndexes() const {
        std::vector<std::string> out;
        for (const auto& request : requestsTo("/api/experiment")) out.push_back(request.param("index"));
        return out;
    }

    ABTestingManager* manager() { return ABTestingManager::shared(); }
    ABTestingManagerImpl* impl() { return manager()->getImpl(); }
    // Looks in the manager's list in memory, not in the database. Experiments that finish during
    // the run stay in that list, while those already finished at start-up are not loaded into it.
    // Returns null for an unknown id.
    Experiment* experimentWithId(int id) {
        for (auto* experiment : impl()->getExperiments())
            if (experiment->getId() == id) return experiment;
        return nullptr;
    }
    // -1 means that the manager holds no such experiment, so a missing one fails the comparison
    // instead of crashing the test.
    int stateOf(int id) {
        Experiment* experiment = experimentWithId(id);
        return experiment ? experiment->getState() : -1;
    }

    // One request answered and every download done.
    void preload(int levelIndex) {
        // Sends a request only if the manager finds one due; otherwise this just waits for work
        // already under way. The ASSERT leaves this helper alone, so a failure is recorded but the
        // calling test carries on.
        manager()->preloadTests(levelIndex);
        waitIdle();
        ASSERT_FALSE(impl()->isLoadingTests());
    }

    // The tag of the running experiment is visible here as "exp_id" and "exp_group". Comparing the
    // whole object also shows that no other common parameter is set.
    static json commonParameters() { return Stats::getCommonParameters(); }
};

// One row for the choice of request index: what is stored, where the player is, and the index that
// should be asked for.
struct IndexCase {
    const char* name;
    int cacheEnd;
    // (start, state) of stored experiments.
    std::vector<std::pair<int, int>> stored;
    int levelIndex;
    int expected;  // -1: no request
};
// googletest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

class RequestIndexTest : public ABTestingTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(RequestIndexTest, AsksFromTheFirstUnfinishedExperimentOrTheCacheEnd) {
    const IndexCase& c = GetParam();
    // The cache end and the rows are written before impl() is first called, because the manager
    // takes them over when it starts.
    ExperimentDB::shared()->updatePrefs(ExperimentDB::kCacheEndKey, c.cacheEnd);
    int id = 0;
    // Ids count up from 1 in the order of the list, so the stored order is the order in the case.
    // The experiments have no puzzles, which keeps puzzle downloads out of these cases.
    for (const auto& [start, state] : c.stored) storeExperiment(++id, start, start + 3, {}, state);

    // Checked before preload(), whose answer may change the state that the index is computed from.
    // The request seen by the server must then carry the same number.
    EXPECT_EQ(impl()->getPreloadStartIndex(c.levelIndex), c.expected);
    preload(c.levelIndex);
    const std::vector<std::string> expected =
        c.expected < 0 ? std::vector<std::string>{} : std::vector<std::string>{std::to_string(c.expected)};
    EXPECT_EQ(experimentIndexes(), expected);
}

// An unfinished experiment decides first: the index is its start minus one, whatever the level, so
// start 6 gives 5. Start 0 gives -1, which is also the value for no request. Without one, the
// distance to the cache end counts: 12 - 7 = 5 levels is enough, 12 - 8 = 4 is not and asks from
// 12. A player at 30 is past 12 and asks from 30. In the last case the row stored first wins, not
// the lowest start, so 20 gives 19.
const IndexCase kIndexCases[] = {
    {"CacheEndFarEnoughAhead", 12, {}, 7, -1},
    {"CacheEndJustAhead", 12, {}, 8, 12},
    {"PlayerBeyondCacheEnd", 12, {}, 30, 30},
    {"NothingCached", 0, {}, 3, 3},
    {"UnfinishedExperimentAtZero", 0, {{0, 0}}, 3, -1},
    {"UnfinishedExperimentWhateverTheLevel", 40, {{6, 1}}, 90, 5},
    {"FirstUnfinishedWins", 0, {{20, 2}, {6, 0}}, 1, 19},
};
// googletest accepts only letters, digits and underscores in these names, so a case name must not
// contain spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RequestIndexTest, ::testing::ValuesIn(kIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls made while a request is open are dropped, not queued: after the gate opens, the server has
// still seen index 3 alone.
TEST_F(ABTestingTest, OneExperimentRequestInFlightAtATime) {
    // The handler holds its own copy of the gate and blocks on it, which keeps the first request
    // unanswered while the next calls are made.
    auto gate = apiServer().makeGate();
    apiServer().route("GET", "/api/experiment", [gate](const SeenRequest&) {
        gate->wait();
        return Reply::json(R"({"endIndex": 20})");
    });
    manager()->preloadTests(3);
    // Waits until the request has reached the server, so that the following calls surely meet one
    // in flight.
    ASSERT_TRUE(waitUntil([&] { return apiServer().requestCount() == 1; }));
    manager()->preloadTests(4);
    manager()->preloadTests(30);
    EXPECT_TRUE(impl()->isLoadingTests());
    gate->open();
    waitIdle();
    EXPECT_EQ(experimentIndexes(), std::vector<std::string>{"3"});
    EXPECT_FALSE(impl()->isLoadingTests());
    EXPECT_EQ(impl()->getCacheEnd(), 20);
    EXPECT_EQ(ExperimentDB::shared()->queryPrefs(ExperimentDB::kCacheEndKey), 20);

    // The earlier call with 30 left nothing behind that blocks a new one. Level 30 lies beyond the
    // cache end of 20, so the index asked for is 30.
    preload(30);
    EXPECT_EQ(experimentIndexes(), (std::vector<std::string>{"3", "30"}));
}

// Follows one full answer through merging, downloading and storing. In the apply list, level 0 and
// puzzle 0 are left out, the entry that is no object is skipped without ending the list, and for
// level 2 the later puzzle 901 replaces 900.
TEST_F(ABTestingTest, AnswerIsMergedDownloadedAndCached) {
    answer({{"applyList", json::array({{{"level", 2}, {"puzzleId", 900}},
                                       {{"level", 0}, {"puzzleId", 5}},
                                       "not an object",
                                       {{"level", 4}, {"puzzleId", 0}},
                                       {{"level", 2}, {"puzzleId", 901}}})},
            {"matchedExpList", json::array({experimentJson(1, 5, 7, {{5, 100}, {6, 101}, {9, 102}}, "A"),
                                            experimentJson(2, 10, 12, {}, "C")})},
            {"endIndex", 15}});
    engine::LogCapture log;
    preload(3);

    EXPECT_EQ(impl()->getApplyList(), (std::unordered_map<int, int>{{2, 901}}));
    // The database must hold the same merged list as memory; querying from level 0 returns all
    // rows.
    std::unordered_map<int, int> stored;
    ExperimentDB::shared()->queryApplyList(0, stored);
    EXPECT_EQ(stored, impl()->getApplyList());

    ASSERT_EQ(impl()->getExperiments().size(), 2u);
    const Experiment* first = impl()->getExperiments()[0];
    EXPECT_EQ(first->getName(), "exp1");
    EXPECT_EQ(first->getGroupName(), "A");
    // Level 9 lies outside 5..7, so puzzle 102 is dropped with the log line checked below and is
    // never downloaded, which is why loading it later gives null.
    EXPECT_EQ(first->getPuzzles(), (std::unordered_map<int, int>{{5, 100}, {6, 101}}));
    EXPECT_TRUE(log.contains("Invalid puzzle index"));
    EXPECT_TRUE(log.contains("New Experiment: exp1, group:A"));
    // Every puzzle arrived, so both are cached; the one without data at once.
    EXPECT_EQ(stateOf(1), Experiment::kStateCached);
    EXPECT_EQ(stateOf(2), Experiment::kStateCached);
    EXPECT_EQ(ExperimentDB::shared()->queryExperimentState(1), Experiment::kStateCached);
    for (int id : {100, 101, 901}) {
        DataRef* data = manager()->loadPuzzleData(id);
        ASSERT_NE(data, nullptr) << id;
        const auto& bytes = data->getData().bytes();
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), puzzleBytes(id));
    }
    EXPECT_EQ(manager()->loadPuzzleData(102), nullptr);
    EXPECT_EQ(impl()->getCacheEnd(), 15);
    EXPECT_TRUE(storage_test::dbErrors().empty());
}

// Goes through the choice of a puzzle for a level. Level 5 is named by both the experiment (100)
// and the apply list (500), so the answer shows which source wins before and after the start.
TEST_F(ABTestingTest, StartsOnlyFromCachedAtItsFirstLevelAndHandsOutVariants) {
    answer({{"applyList", json::array({{{"level", 5}, {"puzzleId", 500}}, {{"level", 8}, {"puzzleId", 800}}})},
            {"matchedExpList", json::array({experimentJson(1, 5, 7, {{5, 100}, {7, 107}}, "A")})}});
    preload(3);
    ASSERT_EQ(stateOf(1), Experiment::kStateCached);

    // Before the experiment runs the apply list answers.
    EXPECT_EQ(manager()->getVarientPuzzleId(5), 500);
    manager()->startExperiment(6);  // inside the range but not its first level
    EXPECT_EQ(stateOf(1), Experiment::kStateCached);
    // A cached experiment does not count for its levels yet; the id stays 0 until it runs.
    EXPECT_EQ(manager()->getExperimentId(6), 0);

    engine::LogCapture log;
    manager()->startExperiment(5);
    EXPECT_EQ(stateOf(1), Experiment::kStateRunning);
    EXPECT_TRUE(log.contains("Experiment state => 2"));
    EXPECT_EQ(ExperimentDB::shared()->queryExperimentState(1), Experiment::kStateRunning);
    EXPECT_EQ(commonParameters(), (json{{"exp_id", 1}, {"exp_group", "A"}}));
    // The range includes its end: level 7 belongs to 5..7 and level 8 does not. Outside it the id
    // is 0 and the group is empty.
    EXPECT_EQ(manager()->getExperimentId(7), 1);
    EXPECT_EQ(manager()->getExperimentGroup(7), "A");
    EXPECT_EQ(manager()->getExperimentId(8), 0);
    EXPECT_EQ(manager()->getExperimentGroup(8), "");

    struct Case {
        int levelIndex;
        int puzzleId;
        const char* from;
    };
    // Level 6 is inside the running experiment's range but has no puzzle there or in the apply
    // list, so it gives 0, just like level 1, which is outside the range.
    const Case cases[] = {
        {5, 100, "from exp: exp1"},      // the running experiment before the apply list
        {7, 107, "from exp: exp1"},
        {8, 800, "from apply list"},
        {6, 0, nullptr},
        {1, 0, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a line logged for an earlier level cannot satisfy the
        // check.
        log.clear();
        EXPECT_EQ(manager()->getVarientPuzzleId(c.levelIndex), c.puzzleId) << c.levelIndex;
        if (c.from) {
            EXPECT_TRUE(log.contains("Use varient puzzle id: " + std::to_string(c.puzzleId) +
                                     " at index:" + std::to_string(c.levelIndex) + " " + c.from));
        }
    }
}

// Puzzle 100 arrives and 101 does not. One missing puzzle keeps the experiment in the new state,
// so reaching its first level does not start it.
TEST_F(ABTestingTest, ExperimentWithMissingPuzzlesNeverRunsAndFinishesBeyondItsEnd) {
    apiServer().route("GET", "/api/generalPuzzle/101/data", Reply::text("gone", 404));
    answerExperiments(json::array({experimentJson(1, 5, 7, {{5, 100}, {6, 101}})}));
    preload(3);
    EXPECT_EQ(stateOf(1), Experiment::kStateNew);
    EXPECT_TRUE(ExperimentDB::shared()->isPuzzleCached(100));

    manager()->startExperiment(5);
    EXPECT_EQ(stateOf(1), Experiment::kStateNew);
    EXPECT_EQ(manager()->getVarientPuzzleId(5), 0);
    // Level 7 is the last of the range and finishes nothing; level 8 is the first beyond it.
    // Finishing works from the new state too, and deletes the puzzle that had been stored.
    manager()->startExperiment(7);
    EXPECT_EQ(stateOf(1), Experiment::kStateNew);
    manager()->startExperiment(8);
    EXPECT_EQ(stateOf(1), Experiment::kStateFinished);
    EXPECT_EQ(ExperimentDB::shared()->queryExperimentState(1), Experiment::kStateFinished);
    EXPECT_FALSE(ExperimentDB::shared()->isPuzzleCached(100));
}

// A failed download leaves the experiment new. The next answer that lists it makes the manager ask
// again for what is missing, hence two requests for puzzle 100.
TEST_F(ABTestingTest, FailedDownloadIsTriedAgainAtTheNextMerge) {
    apiServer().route("GET", "/api/generalPuzzle/100/data", Reply::text("busy", 503));
    answerExperiments(json::array({experimentJson(1, 5, 7, {{5, 100}})}));
    preload(3);
    EXPECT_EQ(stateOf(1), Experiment::kStateNew);

    apiServer().route("GET", "/api/generalPuzzle/100/data", Reply::text(puzzleBytes(100)));
    preload(3);
    EXPECT_EQ(requestsTo("/api/generalPuzzle/100/data").size(), 2u);
    EXPECT_EQ(stateOf(1), Experiment::kStateCached);
}

// Finishing an experiment deletes its puzzles except those still in use. Experiment 1 owns 100
// alone, shares 300 with the apply list and shares 400 with experiment 2.
TEST_F(ABTestingTest, FinishingKeepsPuzzlesStillNamedElsewhere) {
    answer({{"applyList", json::array({{{"level", 20}, {"puzzleId", 300}}})},
            {"matchedExpList", json::array({experimentJson(1, 5, 7, {{5, 100}, {6, 300}, {7, 400}}),
                                            experimentJson(2, 8, 30, {{8, 400}, {9, 500}})})}});
    preload(3);
    // 400 downloads once, for the first experiment: when the second one's own download lands
    // before it, that one is cached only at the next merge.
    preload(3);
    ASSERT_EQ(requestsTo("/api/experiment").size(), 2u);
    ASSERT_EQ(stateOf(1), Experiment::kStateCached);
    ASSERT_EQ(stateOf(2), Experiment::kStateCached);

    // Level 8 is past the end of the first experiment and is the start of the second, so one call
    // finishes the one and runs the other.
    manager()->startExperiment(8);
    EXPECT_EQ(stateOf(1), Experiment::kStateFinished);
    auto* db = ExperimentDB::shared();
    EXPECT_FALSE(db->isPuzzleCached(100));
    EXPECT_TRUE(db->isPuzzleCached(300));  // the apply list plays it
    EXPECT_TRUE(db->isPuzzleCached(400));  // the other, unfinished experiment plays it
    EXPECT_EQ(stateOf(2), Experiment::kStateRunning);
    EXPECT_EQ(manager()->getVarientPuzzleId(8), 400);
    EXPECT_NE(manager()->loadPuzzleData(400), nullptr);
}

// Both experiments start at level 5, and the tag ends up naming the one started last, id 2.
TEST_F(ABTestingTest, FinishingAtStartClearsTheTagEvenWhileAnotherRuns) {
    answerExperiments(json::array({experimentJson(1, 5, 6, {}, "A"), experimentJson(2, 5, 20, {}, "B")}));
    preload(3);
    manager()->startExperiment(5);
    ASSERT_EQ(stateOf(1), Experiment::kStateRunning);
    ASSERT_EQ(stateOf(2), Experiment::kStateRunning);
    EXPECT_EQ(commonParameters(), (json{{"exp_id", 2}, {"exp_group", "B"}}));

    // Level 7 is past the first one's end of 6. Finishing it removes the tag even though the tag
    // named experiment 2, which still runs and still answers for level 7.
    manager()->startExperiment(7);
    EXPECT_EQ(stateOf(1), Experiment::kStateFinished);
    EXPECT_EQ(stateOf(2), Experiment::kStateRunning);
    EXPECT_FALSE(commonParameters().contains("exp_id"));
    EXPECT_FALSE(commonParameters().contains("exp_group"));
    EXPECT_EQ(manager()->getExperimentId(7), 2);
}

// An experiment can also finish because an answer leaves it out. Its puzzles are deleted as usual,
// but the analytics tag stays, unlike when startExperiment() finishes it.
TEST_F(ABTestingTest, AnswerThatNoLongerListsAnExperimentFinishesItAndKeepsTheTag) {
    answerExperiments(json::array({experimentJson(1, 5, 9, {{6, 100}}, "A")}));
    preload(3);
    manager()->startExperiment(5);
    ASSERT_EQ(stateOf(1), Experiment::kStateRunning);

    // Listed again with other values: the known record stays as it was.
    answerExperiments(json::array({experimentJson(1, 50, 90, {{60, 999}}, "Z")}));
    preload(3);
    EXPECT_EQ(experimentWithId(1)->getStart(), 5);
    EXPECT_EQ(experimentWithId(1)->getGroupName(), "A");
    EXPECT_EQ(stateOf(1), Experiment::kStateRunning);
    EXPECT_TRUE(requestsTo("/api/generalPuzzle/999/data").empty());

    // An empty list is a valid answer that matches nothing, so the running experiment finishes
    // while the player is still within its range.
    answerExperiments(json::array());
    preload(3);
    EXPECT_EQ(stateOf(1), Experiment::kStateFinished);
    EXPECT_FALSE(ExperimentDB::shared()->isPuzzleCached(100));
    EXPECT_EQ(commonParameters(), (json{{"exp_id", 1}, {"exp_group", "A"}}));
    EXPECT_EQ(manager()->getVarientPuzzleId(6), 0);
}

// An unreadable body in a successful reply counts as an answer without experiments, so the cached
// one finishes. The cache end stays at 4 rather than falling to 0, and the apply list is kept.
TEST_F(ABTestingTest, BodyThatIsNoObjectFinishesEveryUnfinishedExperiment) {
    ExperimentDB::shared()->updatePrefs(ExperimentDB::kCacheEndKey, 4);
    ExperimentDB::shared()->insertApplyList({{9, 90}});
    storePuzzle(90);
    storeExperiment(1, 5, 7, {}, Experiment::kStateCached);
    apiServer().route("GET", "/api/experiment", Reply::brokenJson());
    preload(3);
    EXPECT_EQ(stateOf(1), Experiment::kStateFinished);
    EXPECT_EQ(impl()->getCacheEnd(), 4);
    EXPECT_EQ(impl()->getApplyList(), (std::unordered_map<int, int>{{9, 90}}));
}

// An HTTP error, unlike an unreadable body, is not merged at all. It also ends the request in
// flight, so the second call asks again with the same index, 5 - 1 = 4.
TEST_F(ABTestingTest, FailedRequestChangesNothingAndIsAskedAgain) {
    storeExperiment(1, 5, 7, {}, Experiment::kStateCached);
    apiServer().route("GET", "/api/experiment", Reply::text("down", 500));
    preload(3);
    EXPECT_EQ(stateOf(1), Experiment::kStateCached);
    preload(3);
    EXPECT_EQ(experimentIndexes(), (std::vector<std::string>{"4", "4"}));
}

// Rows written here stand for an earlier run. Experiment 1 is finished and not loaded; of the two
// running ones, the first stored, id 2, gives the tag.
TEST_F(ABTestingTest, RestartReloadsUnfinishedExperimentsAndTagsTheFirstRunning) {
    storeExperiment(1, 1, 2, {}, Experiment::kStateFinished);
    storeExperiment(2, 3, 9, {{3, 30}}, Experiment::kStateRunning);
    storeExperiment(3, 4, 9, {}, Experiment::kStateRunning);
    storeExperiment(4, 12, 14, {{12, 120}, {13, 130}}, Experiment::kStateNew);
    storePuzzle(30);
    storePuzzle(120);
    ExperimentDB::shared()->updatePrefs(ExperimentDB::kCacheEndKey, 15);

    // The first call to impl() starts the manager on the stored rows. No answer from the server is
    // needed for the checks up to waitIdle().
    ASSERT_NE(impl(), nullptr);
    ASSERT_EQ(impl()->getExperiments().size(), 3u);
    EXPECT_EQ(impl()->getExperiments()[0]->getId(), 2);
    EXPECT_EQ(commonParameters(), (json{{"exp_id", 2}, {"exp_group", "g2"}}));
    EXPECT_EQ(impl()->getCacheEnd(), 15);
    EXPECT_EQ(manager()->getVarientPuzzleId(3), 30);

    // The new one's missing puzzle was asked for at start-up; nothing else was.
    waitIdle();
    std::vector<std::string> downloads;
    for (const auto& request : apiServer().requests()) downloads.push_back(request.path);
    EXPECT_EQ(downloads, std::vector<std::string>{"/api/generalPuzzle/130/data"});
    // With 120 stored already, the arrival of 130 completes the set and moves the experiment from
    // new to cached without any experiment request.
    EXPECT_EQ(stateOf(4), Experiment::kStateCached);
}

// The finished row is not in the manager's list at start-up, yet the answer names it again. Its
// stored state has to be honoured, or the player would go through the same experiment twice.
TEST_F(ABTestingTest, ExperimentFinishedBeforeARestartStaysFinishedWhenListedAgain) {
    storeExperiment(5, 5, 7, {{5, 100}}, Experiment::kStateFinished);
    answerExperiments(json::array({experimentJson(5, 5, 7, {{5, 100}})}));
    preload(3);
    EXPECT_EQ(stateOf(5), Experiment::kStateFinished);
    EXPECT_EQ(ExperimentDB::shared()->queryExperimentState(5), Experiment::kStateFinished);
    EXPECT_TRUE(requestsTo("/api/generalPuzzle/100/data").empty());
    manager()->startExperiment(5);
    EXPECT_EQ(manager()->getVarientPuzzleId(5), 0);
    // Inserting the row a second time would have been reported here as a database error.
    EXPECT_TRUE(storage_test::dbErrors().empty());
}

// A level that is already known keeps its puzzle: 40 stays for level 4 and 41 is not even
// downloaded. This differs from a level repeated within one answer, where the later entry wins.
TEST_F(ABTestingTest, ApplyListEntryForAKnownLevelIsIgnored) {
    ExperimentDB::shared()->insertApplyList({{4, 40}, {1, 10}});
    storePuzzle(40);
    answer({{"applyList", json::array({{{"level", 4}, {"puzzleId", 41}}, {{"level", 6}, {"puzzleId", 60}}})}});
    preload(3);
    // Stored rows from the player's level on are loaded once; level 1 is behind the player.
    EXPECT_EQ(impl()->getApplyList(), (std::unordered_map<int, int>{{4, 40}, {6, 60}}));
    EXPECT_EQ(ExperimentDB::shared()->queryAppliedPuzzleId(4), 40);
    EXPECT_TRUE(requestsTo("/api/generalPuzzle/41/data").empty());
    EXPECT_EQ(requestsTo("/api/generalPuzzle/60/data").size(), 1u);
    EXPECT_EQ(manager()->getVarientPuzzleId(4), 40);
}

// While a puzzle is being downloaded, a second request for it is dropped together with its
// callback, so a caller cannot count on being called back.
TEST_F(ABTestingTest, OneDownloadPerPuzzleInFlight) {
    auto gate = apiServer().makeGate();
    apiServer().route("GET", "/api/generalPuzzle/77/data", [gate](const SeenRequest&) {
        gate->wait();
        return Reply::text(puzzleBytes(77));
    });
    std::vector<bool> results;
    impl()->preloadPuzzleData(77, [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(waitUntil([&] { return apiServer().requestCount() == 1; }));
    // Pushes the inverted result, so a call by mistake would add a false to the list.
    impl()->preloadPuzzleData(77, [&](bool ok) { results.push_back(!ok); });  // never called
    gate->open();
    waitIdle();
    EXPECT_EQ(results, std::vector<bool>{true});
    // The result is checked without waiting: for a stored puzzle the callback runs before
    // preloadPuzzleData() returns, and the request count stays at 1.
    impl()->preloadPuzzleData(77, [&](bool ok) { results.push_back(ok); });  // stored: at once
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(apiServer().requestCount(), 1u);
}

// Uses TEST rather than the fixture because reading an answer needs neither server nor database.
TEST(ExperimentAnswerTest, ReadingRules) {
    struct Case {
        const char* name;
        const char* body;
        size_t experiments;
        int firstStart;
        int firstEnd;
        std::unordered_map<int, int> firstPuzzles;
    };
    // An entry or "conf" that is no object ends the experiment list, keeping what was read before
    // it, while a bad "scope" only gives the range 0..0. Text in place of a number reads 0, but
    // 4.5 is cut to 4; level 0 then lies within 0..4 and is kept with puzzle 0. Inside "data" a
    // bad entry is skipped and reading goes on, so for level 2 the later 6 replaces 5, and level 4
    // falls outside 2..3.
    const Case cases[] = {
        {"not json", "{", 0, 0, 0, {}},
        {"entry that is no object ends the list",
         R"({"matchedExpList":[{"id":1,"scope":{"min":1,"max":3},"conf":{"data":[]}},7,{"id":2,"conf":{}}]})", 1, 1,
         3, {}},
        {"conf that is no object ends the list", R"({"matchedExpList":[{"id":1,"conf":"x"},{"id":2,"conf":{}}]})", 0,
         0, 0, {}},
        {"scope that is no object", R"({"matchedExpList":[{"id":1,"scope":[1,2],"conf":{}}]})", 1, 0, 0, {}},
        {"numbers of the wrong type read 0",
         R"({"matchedExpList":[{"id":"1","scope":{"min":"2","max":4.5},"conf":{"data":[{"level":0,"puzzleId":"8"}]}}]})",
         1, 0, 4, {{0, 0}}},
        {"later level wins, entries out of range left out",
         R"({"matchedExpList":[{"scope":{"min":2,"max":3},"conf":{"data":[{"level":2,"puzzleId":5},1,{"level":2,"puzzleId":6},{"level":4,"puzzleId":7}]}}]})",
         1, 2, 3, {{2, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExperimentAnswer answer = ExperimentAnswer::read(c.body);
        ASSERT_EQ(answer.experiments.size(), c.experiments);
        // There is no first experiment to look at when the list is empty.
        if (c.experiments == 0) continue;
        EXPECT_EQ(answer.experiments[0]->getStart(), c.firstStart);
        EXPECT_EQ(answer.experiments[0]->getEnd(), c.firstEnd);
        EXPECT_EQ(answer.experiments[0]->getPuzzles(), c.firstPuzzles);
        EXPECT_EQ(answer.experiments[0]->getState(), Experiment::kStateNew);
    }
}

}  // namespace
}  // namespace kavren
