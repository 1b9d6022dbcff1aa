// The level tasks: cycles, counting won levels, claims, the rebuild from a level, and "tasks.dat"
// as loaded, derived and written (whole and renamed, on the IO queue, in the order saved).
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"

namespace {

using nlohmann::json;

// Drives the shared task manager against a local HTTP server and a real "tasks.dat", then compares
// the tasks in memory with what reached the disk. The fixture drops tasks left in the singleton,
// prepares a store whose page answer the test picks, and counts renames onto the file. A test
// calls `start`, or writes a file and calls `initialize`, then acts and checks memory. Saves and
// page answers finish later, so the file, the write count and late flags are read after
// `waitIdle`, `stored` or `waitUntil`. Parameter tables repeat one scenario over levels, damaged
// files and win states.
TaskManager* tasks() { return TaskManager::shared(); }

// The special store the tasks call holds one catalogue (id 1, 1000 puzzles) with no cached list,
// so every preload asks the server for a page: an empty page answers 2, a page with entries 0,
// and a held page leaves the answer pending. Its progress starts at kUntouched, so a rebuild of
// the catalogue progress shows as a changed value.
constexpr int kUntouched = 77;

class TaskManagerTest : public engine::test::EngineTest {
protected:
    // The store's files and the page route must exist before a test can start a preload. The
    // request log is cleared and the rename hook installed near the end, so what the setup itself
    // does is not counted.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_GT(engine::test::apiServer().port(), 0);
        auto* files = engine::FileUtils::getInstance();
        const std::string meta = writablePath() + "special_puzzle_cache/meta/";
        files->createDirectory(writablePath() + "special_puzzle_cache/");
        files->createDirectory(meta);
        ASSERT_TRUE(kavren::writeMsgPackFile(
            meta + "catalogs", json{{"t", 0}, {"c", json::array({{{"id", 1}, {"attr", {{"puzzlesCount", 1000}}}}})}}));
        ASSERT_TRUE(kavren::writeMsgPackFile(meta + "puzzle_1", json{{"puzzles", json::array()}, {"ts", 0}}));
        gate = engine::test::apiServer().makeGate();
        // The handler captures copies of the shared pointers and not the fixture, so a request
        // answered late still finds a live answer code and gate.
        engine::test::apiServer().route(
            "GET", "/api/category/special/1/puzzles",
            [answer = answer, gate = gate](const engine::test::SeenRequest& r) {
                // The answer is read twice. A negative code first waits on the gate, and since it
                // is not 2 it then falls through to the branch that returns entries, as many as
                // the request's `length` asks for.
                if (*answer < 0) gate->wait();
                json list = json::array();
                if (*answer != 2)
                    for (int k = 0; k < std::stoi(r.param("length")); ++k)
                        list.push_back({{"id", 5000 + k}, {"data", {{"md5", "m"}, {"resource", "https://cdn.example/s.zip"}}}});
                return engine::test::Reply::json(json{{"code", 200}, {"payload", {{"puzzles", list}}}}.dump());
            });
        // The manager is a singleton that outlives a test. With null tasks, `initialize` and the
        // first won level load from the file instead of going on with the previous test's counts.
        tasks()->gameTask = nullptr;
        tasks()->specialTask = nullptr;
        UserData::shared()->setCurrentLevel(0, false);
        UserData::shared()->setSpecialCatalogProgress(1, kUntouched);
        engine::network::HttpClient::getInstance()->clearSentRequests();
        // The count goes up before the verdict is returned, so a refused rename counts as a write
        // too. Renames onto other files pass through the same verdict but leave the count alone.
        engine::FileUtils::getInstance()->onBeforeRename = [this](const std::string&, const std::string& target) {
            if (target == file()) ++writes;
            return renameAllowed.load();
        };
    }
    // The gate opens first, since a held page request cannot be answered before that. The hook
    // captures the fixture, so it is removed once the queued writes are done and before the
    // fixture is destroyed.
    void TearDown() override {
        gate->open();
        waitIdle();
        engine::FileUtils::getInstance()->onBeforeRename = nullptr;
        tasks()->gameTask = nullptr;
        tasks()->specialTask = nullptr;
        EngineTest::TearDown();
    }

    std::string file() const { return writablePath() + TaskManager::kFileName; }
    // Waits for the queued saves before reading. Without the wait a test could see the file as it
    // was before its last save.
    json stored() {
        waitIdle();
        return kavren::parseMsgPackFile(file());
    }
    // The count restarts after the file is put in place, so a later value of `writes` covers the
    // manager's own saves and not this preparation.
    void writeFile(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(engine::Data(bytes), file()));
        writes = 0;
    }
    // A byte vector would also convert to a JSON value, but the overload above is an exact match
    // for it. Damaged bytes are therefore written as they are, while JSON values are encoded here
    // first.
    void writeFile(const json& value) { writeFile(json::to_msgpack(value)); }
    // Tasks as saved after `initialize`, with no write, preload or catalogue progress counted yet.
    void start() {
        // Loading on a fresh install saves the file, asks for one page and rebuilds the catalogue
        // progress to 0. The counters are reset after the wait, because a rename that ends later
        // would otherwise be counted against the test.
        tasks()->initialize();
        waitIdle();
        writes = 0;
        engine::network::HttpClient::getInstance()->clearSentRequests();
        UserData::shared()->setSpecialCatalogProgress(1, kUntouched);
    }
    // Preloads the store was asked for: each sends one page request.
    static int preloads() {
        // Counts requests sent, not answers received, so a page still held behind the gate is
        // included.
        int count = 0;
        for (const auto& r : engine::network::HttpClient::getInstance()->getSentRequests())
            if (r.url.find("/category/special/1/puzzles") != std::string::npos) ++count;
        return count;
    }
    // The catalogue progress the last rebuild wrote, or kUntouched.
    static int catalogProgress() { return UserData::shared()->getSpecialCatalogProgress(1); }
    // The answer of the page requests from now on: 0 entries, 2 an empty page, below 0 held
    // until `gate` opens (and then entries).
    void answerPreloads(int code) { *answer = code; }

    // Starts at 2, the empty page, so that the preload made by `start` leaves the special task not
    // ready.
    std::shared_ptr<std::atomic<int>> answer = std::make_shared<std::atomic<int>>(2);
    std::shared_ptr<engine::test::Gate> gate;
    std::atomic<int> writes{0};  // renames onto "tasks.dat", counted on the IO worker
    // Set by the test and read by the hook on the IO worker, hence atomic.
    std::atomic<bool> renameAllowed{true};
};

// Takes the finished count first and the claimed count second. The case tables below list claimed
// before finished, so the two are easily swapped.
json taskObject(int finished, int claimed) { return {{"f", finished}, {"n", claimed}}; }

// --- cycles ------------------------------------------------------------------------------------

TEST(TaskCycles, RequirementsAndRewardsFollowTheClaimedCycles) {
    struct Row {
        int claimed;
        int levelRequire, levelReward, specialRequire, specialReward;
    };
    // The first cycle is shorter than the later ones: a level task needs 3 wins and pays 20, then
    // needs 5 and pays 30. The special task needs 3, then 6, and pays 10 in both. The row with 40
    // shows that the numbers stay the same after the first claim.
    const Row rows[] = {{0, 3, 20, 3, 10}, {1, 5, 30, 6, 10}, {2, 5, 30, 6, 10}, {40, 5, 30, 6, 10}};
    for (const Row& row : rows) {
        auto level = engine::adoptRef(new GameTask());
        auto special = engine::adoptRef(new SpecialTask());
        level->claimed = special->claimed = row.claimed;
        EXPECT_EQ(level->getRequireCount(), row.levelRequire) << row.claimed;
        EXPECT_EQ(level->getReward(), row.levelReward) << row.claimed;
        EXPECT_EQ(special->getRequireCount(), row.specialRequire) << row.claimed;
        EXPECT_EQ(special->getReward(), row.specialReward) << row.claimed;
        // Through the base, as the dialogs call it.
        GameTask* asBase = special.get();
        // Proves that the call is dispatched to the special task. With one claimed cycle the level
        // rule would give 5 here, where 6 is expected.
        EXPECT_EQ(asBase->getRequireCount(), row.specialRequire);
        EXPECT_EQ(level->type, 0);
        EXPECT_EQ(special->type, 1);
    }
}

// The displayed count is the smaller of wins and requirement: with one claimed cycle, 9 wins show
// as 5. The stored count must stay at 9, because a claim carries the surplus into the next cycle.
TEST(TaskCycles, TheFinishCountNeverExceedsTheRequirement) {
    struct Row {
        int claimed, finished, count;
    };
    const Row rows[] = {{0, 0, 0}, {0, 2, 2}, {0, 3, 3}, {0, 4, 3}, {1, 4, 4}, {1, 9, 5}, {1, INT_MAX, 5}};
    for (const Row& row : rows) {
        auto task = engine::adoptRef(new GameTask());
        task->claimed = row.claimed;
        task->finished = row.finished;
        EXPECT_EQ(task->getFinishCount(), row.count) << row.claimed << "/" << row.finished;
        EXPECT_EQ(task->finished, row.finished);
    }
}

// --- a fresh install and won levels ------------------------------------------------------------

TEST_F(TaskManagerTest, AFreshInitializeWritesTheFileInTheLibrarysShape) {
    tasks()->initialize();
    ASSERT_TRUE(tasks()->gameTask);
    ASSERT_TRUE(tasks()->specialTask);
    EXPECT_EQ(tasks()->gameTask->claimed, 0);
    EXPECT_EQ(tasks()->gameTask->finished, 0);
    EXPECT_EQ(tasks()->gameTask->getRequireCount(), 3);
    EXPECT_EQ(tasks()->gameTask->getReward(), 20);
    // The level task has no puzzle to fetch, so it is ready at once. The special task waits for an
    // answer from the store.
    EXPECT_TRUE(tasks()->gameTask->preloaded);
    EXPECT_FALSE(tasks()->isSpecialUnlocked());
    EXPECT_FALSE(tasks()->specialTask->preloaded);
    EXPECT_EQ(preloads(), 1);
    // The starting value of 77 is gone, so the special task was derived and not merely left at its
    // defaults.
    EXPECT_EQ(catalogProgress(), 0);
    waitIdle();
    EXPECT_FALSE(tasks()->specialTask->preloaded) << "an empty page";
    EXPECT_EQ(writes.load(), 1);
    // Keys in ascending byte order, each integer in its smallest form.
    const std::vector<uint8_t> expected = {0x82, 0xa6, 's', '_', 't', 'a', 's', 'k', 0x82, 0xa1, 'f', 0x00, 0xa1, 'n', 0x00,
                                           0xa4, 't',  'a', 's', 'k', 0x82, 0xa1, 'f', 0x00, 0xa1, 'n', 0x00};
    // The raw bytes are compared because parsing the file would hide the order of the keys and the
    // width of the integers.
    const engine::Data bytes = engine::FileUtils::getInstance()->getDataFromFile(file());
    EXPECT_EQ(std::vector<uint8_t>(bytes.getBytes(), bytes.getBytes() + bytes.getSize()), expected);
}

TEST_F(TaskManagerTest, ThreeWonLevelsClaimedUnlockTheSpecialMode) {
    start();
    for (int i = 0; i < 3; ++i) tasks()->onGameFinish(nullptr);
    EXPECT_EQ(tasks()->gameTask->finished, 3);
    EXPECT_EQ(tasks()->specialTask->finished, 0) << "locked: not counted";
    // While the special mode is locked, a won level neither counts for it nor asks for a puzzle.
    EXPECT_EQ(preloads(), 0);
    tasks()->setTaskClaimed(tasks()->gameTask.get());
    EXPECT_EQ(tasks()->gameTask->claimed, 1);
    EXPECT_EQ(tasks()->gameTask->finished, 0);
    EXPECT_EQ(tasks()->gameTask->getRequireCount(), 5);
    EXPECT_EQ(tasks()->gameTask->getReward(), 30);
    EXPECT_TRUE(tasks()->isSpecialUnlocked());
    EXPECT_EQ(stored(), (json{{"s_task", taskObject(0, 0)}, {"task", taskObject(0, 1)}}));
    // Three wins and one claim save once each. Reading `stored` above has already waited for the
    // queue, so the count is final.
    EXPECT_EQ(writes.load(), 4);
}

// One won level and its expected effect. The two finished counts start at 1 unless `noTasks` is
// set, so an expected 2 means counted and 1 means skipped.
struct FinishCase {
    const char* name;
    bool noTasks;          // no task in memory: the operation loads them first
    int levelClaimed;
    bool specialReady;     // the special task's `preloaded` before the win
    int answer;            // the store's answer to a preload (below 0: none yet)
    int levelFinished, specialFinished, preloadsAfter;
    bool readyAfter;
};

// GoogleTest finds this overload through the namespace of the parameter type and prints the name
// in place of the struct's raw bytes.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class GameFinishTest : public TaskManagerTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(GameFinishTest, CountsTheLevelAndTheSpecialTaskOnlyWhenUnlockedAndReady) {
    const FinishCase& c = GetParam();
    if (!c.noTasks) {
        start();
        tasks()->gameTask->claimed = c.levelClaimed;
        tasks()->gameTask->finished = 1;
        tasks()->specialTask->finished = 1;
        tasks()->specialTask->preloaded = c.specialReady;
    }
    // Set after `start`, whose own preload must still get the empty page. In the case without
    // tasks this is the first page request of the test.
    answerPreloads(c.answer);
    tasks()->onGameFinish(nullptr);
    EXPECT_EQ(tasks()->gameTask->finished, c.levelFinished);
    EXPECT_EQ(tasks()->specialTask->finished, c.specialFinished);
    EXPECT_EQ(preloads(), c.preloadsAfter);
    // Skipped for a held answer, because that request cannot finish until the gate is opened
    // further down.
    if (c.answer >= 0) waitIdle();
    EXPECT_EQ(tasks()->specialTask->preloaded, c.readyAfter);

    if (c.answer < 0) {
        // The entry arrives later: the next win counts.
        gate->open();
        ASSERT_TRUE(waitUntil([] { return tasks()->specialTask->preloaded; }));
    }
    // The win was saved although its puzzle was not ready, so the level count on disk is current
    // in each of the cases.
    const json saved = stored();
    EXPECT_EQ(saved["task"], taskObject(c.levelFinished, c.levelClaimed));
    EXPECT_EQ(saved["s_task"]["f"], c.specialFinished);
    // The win that found the puzzle missing is not credited later. The special count was still 1
    // when the entry arrived, and this second win takes it to 2.
    if (c.answer < 0) {
        tasks()->onGameFinish(nullptr);
        EXPECT_EQ(tasks()->specialTask->finished, c.specialFinished + 1);
    }
}

// With no claimed level cycle the special count stays at 1 and nothing is requested, even though
// its puzzle is ready. With one claimed and the puzzle ready it goes to 2. Not ready, it stays at
// 1 and one page is requested, and the answer decides whether the next win counts. In the last
// case the one request comes from loading the tasks, not from the win, since the mode is still
// locked.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameFinishTest,
    ::testing::Values(FinishCase{"locked", false, 0, true, 0, 2, 1, 0, true},
                      FinishCase{"ready", false, 1, true, 0, 2, 2, 0, true},
                      FinishCase{"not_ready_preload_fails", false, 1, false, 2, 2, 1, 1, false},
                      FinishCase{"not_ready_preload_succeeds", false, 2, false, 0, 2, 1, 1, true},
                      FinishCase{"not_ready_answer_later", false, 1, false, -1, 2, 1, 1, false},
                      FinishCase{"no_tasks_loads_first", true, 0, false, 2, 1, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- claims ------------------------------------------------------------------------------------

TEST_F(TaskManagerTest, AClaimKeepsTheOverflowAndABelowRequirementClaimChangesNothing) {
    start();
    // The second cycle needs 5, so claiming with 7 wins leaves 7 - 5 = 2 and moves to cycle 2. The
    // same claim repeated finds 2 of 5 and must leave both memory and file alone.
    tasks()->gameTask->claimed = 1;
    tasks()->gameTask->finished = 7;
    tasks()->setTaskClaimed(tasks()->gameTask.get());
    EXPECT_EQ(tasks()->gameTask->claimed, 2);
    EXPECT_EQ(tasks()->gameTask->finished, 2);
    EXPECT_EQ(preloads(), 0) << "the level task preloads nothing";
    EXPECT_EQ(stored()["task"], taskObject(2, 2));
    EXPECT_EQ(writes.load(), 1);

    tasks()->setTaskClaimed(tasks()->gameTask.get());
    EXPECT_EQ(tasks()->gameTask->claimed, 2);
    EXPECT_EQ(tasks()->gameTask->finished, 2);
    waitIdle();
    EXPECT_EQ(writes.load(), 1) << "nothing written";
    // A null task is accepted and ignored, again without a save.
    tasks()->setTaskClaimed(nullptr);
    waitIdle();
    EXPECT_EQ(writes.load(), 1);
}

TEST_F(TaskManagerTest, AClaimedSpecialCyclePreloadsTheNextPuzzle) {
    start();
    tasks()->specialTask->preloaded = true;
    // The first special cycle needs 3, so one of the 4 wins is carried over. The held answer keeps
    // the moment between claim and ready puzzle open long enough to check it.
    tasks()->specialTask->finished = 4;
    answerPreloads(-1);
    tasks()->setTaskClaimed(tasks()->specialTask.get());
    EXPECT_EQ(tasks()->specialTask->claimed, 1);
    EXPECT_EQ(tasks()->specialTask->finished, 1);
    EXPECT_EQ(preloads(), 1);
    EXPECT_FALSE(tasks()->specialTask->preloaded) << "until the store answers";
    gate->open();
    ASSERT_TRUE(waitUntil([] { return tasks()->specialTask->preloaded; }));
    EXPECT_EQ(stored()["s_task"], taskObject(1, 1));
}

TEST_F(TaskManagerTest, CountsStopAtTheLargestIntegerInsteadOfWrapping) {
    // A claimed level count above 0 unlocks the special mode, so the win below tries to raise both
    // finished counts. At the largest int one more step would be signed overflow.
    writeFile(json{{"task", taskObject(INT_MAX, INT_MAX)}, {"s_task", taskObject(INT_MAX, 1)}});
    tasks()->initialize();
    tasks()->specialTask->preloaded = true;
    tasks()->onGameFinish(nullptr);
    EXPECT_EQ(tasks()->gameTask->finished, INT_MAX);
    EXPECT_EQ(tasks()->specialTask->finished, INT_MAX);
    tasks()->setTaskClaimed(tasks()->gameTask.get());
    EXPECT_EQ(tasks()->gameTask->claimed, INT_MAX);
    // The claim still takes its 5 wins off the finished count. Only the number of claimed cycles
    // is held at the limit.
    EXPECT_EQ(tasks()->gameTask->finished, INT_MAX - 5);
}

// --- rebuild from a level ----------------------------------------------------------------------

struct RebuildCase {
    int level;
    int levelClaimed, levelFinished, specialClaimed;
};

void PrintTo(const RebuildCase& c, std::ostream* os) { *os << "level " << c.level; }

class RebuildTest : public TaskManagerTest, public ::testing::WithParamInterface<RebuildCase> {};

// A rebuild discards the special task's own wins and its ready flag, then asks for a new puzzle.
// The values set before the call differ from the expected ones, so a field left untouched would
// show.
TEST_P(RebuildTest, TasksAreThoseOfAPlayerClaimingEveryFullCycle) {
    const RebuildCase& c = GetParam();
    start();
    tasks()->specialTask->finished = 2;
    tasks()->specialTask->preloaded = true;
    tasks()->updateTaskInfo(c.level);
    EXPECT_EQ(tasks()->gameTask->claimed, c.levelClaimed);
    EXPECT_EQ(tasks()->gameTask->finished, c.levelFinished);
    EXPECT_EQ(tasks()->specialTask->claimed, c.specialClaimed);
    EXPECT_EQ(tasks()->specialTask->finished, 0);
    EXPECT_FALSE(tasks()->specialTask->preloaded);
    EXPECT_EQ(catalogProgress(), c.specialClaimed);
    EXPECT_EQ(preloads(), 1);
    EXPECT_EQ(stored(), (json{{"s_task", taskObject(0, c.specialClaimed)},
                              {"task", taskObject(c.levelFinished, c.levelClaimed)}}));
}

// At level 12 the first 3 wins fill one level cycle and the next 5 another, leaving 4. The special
// task counts from level 3 on: of 9 levels, 3 fill its first cycle and 6 its second, which gives
// 2. Level 5 is one short of the first special cycle and level 6 completes it. The pairs 2 and 3,
// and 7 and 8, sit on the level task's own boundaries.
INSTANTIATE_TEST_SUITE_P(Levels, RebuildTest,
                         ::testing::Values(RebuildCase{0, 0, 0, 0}, RebuildCase{2, 0, 2, 0}, RebuildCase{3, 1, 0, 0},
                                           RebuildCase{5, 1, 2, 0}, RebuildCase{6, 1, 3, 1}, RebuildCase{7, 1, 4, 1},
                                           RebuildCase{8, 2, 0, 1}, RebuildCase{12, 2, 4, 2},
                                           RebuildCase{13, 3, 0, 2}),
                         [](const auto& info) { return "level_" + std::to_string(info.param.level); });

TEST_F(TaskManagerTest, TheSpecialRebuildLeavesTheLevelTaskAndPreloadsNothing) {
    start();
    tasks()->gameTask->finished = 2;
    tasks()->specialTask->preloaded = true;
    // Level 12 gives two special cycles, as in the full rebuild, but the level task keeps its 2
    // wins, the ready flag survives and no page is requested.
    tasks()->updateSpecialTaskInfo(12);
    EXPECT_EQ(tasks()->gameTask->finished, 2);
    EXPECT_EQ(tasks()->specialTask->claimed, 2);
    EXPECT_TRUE(tasks()->specialTask->preloaded);
    EXPECT_EQ(preloads(), 0);
    EXPECT_EQ(catalogProgress(), 2);
    EXPECT_EQ(stored()["s_task"], taskObject(0, 2));

    // Level 2 lies below the first level cycle, so the special mode has no claimed cycles, and
    // this time the ready flag is dropped too.
    tasks()->updateSpecialTaskInfo(2);
    EXPECT_EQ(tasks()->specialTask->claimed, 0);
    EXPECT_FALSE(tasks()->specialTask->preloaded);
}

// --- loading -----------------------------------------------------------------------------------

struct DeriveCase {
    int level;
    int specialClaimed;
};

void PrintTo(const DeriveCase& c, std::ostream* os) { *os << "level " << c.level; }

class DeriveOnLoadTest : public TaskManagerTest, public ::testing::WithParamInterface<DeriveCase> {};

// The special task is worked out from the player's level and not from the level task in the file,
// which is the same in each row. The derived task is saved at once, so a later start finds it.
TEST_P(DeriveOnLoadTest, AFileWithoutTheSpecialTaskDerivesItAndWritesItBack) {
    const DeriveCase& c = GetParam();
    UserData::shared()->setCurrentLevel(c.level, false);
    writeFile(json{{"task", taskObject(1, 2)}});
    tasks()->initialize();
    EXPECT_EQ(tasks()->gameTask->claimed, 2);
    EXPECT_EQ(tasks()->gameTask->finished, 1);
    EXPECT_EQ(tasks()->specialTask->claimed, c.specialClaimed);
    EXPECT_EQ(tasks()->specialTask->finished, 0);
    EXPECT_EQ(catalogProgress(), c.specialClaimed);
    EXPECT_EQ(preloads(), 1);
    EXPECT_EQ(stored(), (json{{"s_task", taskObject(0, c.specialClaimed)}, {"task", taskObject(1, 2)}}));
}

// The results equal those of a rebuild one level lower. Level 6 still gives 0 and level 7 gives 1,
// while `updateTaskInfo` reaches 1 at level 6. Likewise 13 gives 2 and 19 gives 3, six levels
// apart. Sharing one formula between the two paths would change these boundaries.
INSTANTIATE_TEST_SUITE_P(Levels, DeriveOnLoadTest,
                         ::testing::Values(DeriveCase{0, 0}, DeriveCase{3, 0}, DeriveCase{4, 0}, DeriveCase{6, 0},
                                           DeriveCase{7, 1}, DeriveCase{12, 1}, DeriveCase{13, 2},
                                           DeriveCase{19, 3}),
                         [](const auto& info) { return "level_" + std::to_string(info.param.level); });

TEST_F(TaskManagerTest, AStoredSpecialTaskIsReadAndNotRewritten) {
    // Level 40 would derive a different number of cycles than the stored 2, so a derivation by
    // mistake would be noticed. A page is still requested, because readiness is not in the file.
    UserData::shared()->setCurrentLevel(40, false);
    writeFile(json{{"task", taskObject(4, 3)}, {"s_task", taskObject(5, 2)}});
    tasks()->initialize();
    EXPECT_EQ(tasks()->gameTask->claimed, 3);
    EXPECT_EQ(tasks()->gameTask->finished, 4);
    EXPECT_TRUE(tasks()->gameTask->preloaded);
    EXPECT_EQ(tasks()->specialTask->claimed, 2);
    EXPECT_EQ(tasks()->specialTask->finished, 5);
    EXPECT_EQ(tasks()->specialTask->type, 1);
    EXPECT_EQ(preloads(), 1);
    EXPECT_EQ(catalogProgress(), kUntouched) << "not rebuilt";
    waitIdle();
    EXPECT_EQ(writes.load(), 0);
}

struct DamagedCase {
    const char* name;
    // A function, so that the bytes are built when the test body asks for them and a row can cut
    // or extend an encoded value.
    std::function<std::vector<uint8_t>()> bytes;
    int levelClaimed, levelFinished;
    bool derived;  // the special task was missing: derived from the level (10: claimed 1)
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFileTest : public TaskManagerTest, public ::testing::WithParamInterface<DamagedCase> {};

std::vector<uint8_t> msgpack(const json& value) { return json::to_msgpack(value); }

// Damage is handled at two depths. A file that does not decode to an object gives up both tasks,
// whereas a bad number inside a task falls back to 0 alone and its neighbour is kept.
TEST_P(DamagedFileTest, ReadsWhatHoldsAndFallsBackForTheRest) {
    const DamagedCase& c = GetParam();
    UserData::shared()->setCurrentLevel(10, false);
    writeFile(c.bytes());
    tasks()->initialize();
    EXPECT_EQ(tasks()->gameTask->claimed, c.levelClaimed);
    EXPECT_EQ(tasks()->gameTask->finished, c.levelFinished);
    if (c.derived) {
        EXPECT_EQ(tasks()->specialTask->claimed, 1);
        EXPECT_EQ(tasks()->specialTask->finished, 0);
        // Written back whole: the next start reads it.
        EXPECT_EQ(stored(), (json{{"s_task", taskObject(0, 1)}, {"task", taskObject(c.levelFinished, c.levelClaimed)}}));
    }
}

// For one field out of range, -1 and 2147483648 become 0 while the claimed count beside them is
// read. Floats in range are cut toward zero, 3.9 to 3, and strings and booleans are not converted.
// A null special task counts as missing and is derived, but an empty object counts as present, so
// the last row expects no derivation.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"truncated",
                    [] {
                        auto bytes = msgpack(json{{"s_task", taskObject(3, 1)}, {"task", taskObject(2, 4)}});
                        bytes.resize(bytes.size() - 3);
                        return bytes;
                    },
                    0, 0, true},
        DamagedCase{"trailing_bytes",
                    [] {
                        auto bytes = msgpack(json{{"task", taskObject(2, 4)}});
                        // The object in front of the extra byte is complete, yet the whole file is
                        // refused: the expected level task is 0/0, not the stored 2 and 4.
                        bytes.push_back(0xc0);
                        return bytes;
                    },
                    0, 0, true},
        DamagedCase{"empty", [] { return std::vector<uint8_t>{}; }, 0, 0, true},
        DamagedCase{"not_an_object", [] { return msgpack(json::array({1, 2})); }, 0, 0, true},
        DamagedCase{"task_not_an_object", [] { return msgpack(json{{"task", 7}, {"s_task", nullptr}}); }, 0, 0, true},
        DamagedCase{"negative", [] { return msgpack(json{{"task", taskObject(-1, 2)}}); }, 2, 0, true},
        DamagedCase{"beyond_int32", [] { return msgpack(json{{"task", {{"f", 2147483648LL}, {"n", 3}}}}); }, 3, 0,
                    true},
        DamagedCase{"beyond_uint32", [] { return msgpack(json{{"task", {{"f", 4}, {"n", 18446744073709551615ULL}}}}); },
                    0, 4, true},
        DamagedCase{"float_truncated", [] { return msgpack(json{{"task", {{"f", 3.9}, {"n", 1.2}}}}); }, 1, 3, true},
        DamagedCase{"float_beyond_int32", [] { return msgpack(json{{"task", {{"f", 3e10}, {"n", 2}}}}); }, 2, 0,
                    true},
        DamagedCase{"not_a_number", [] { return msgpack(json{{"task", {{"f", "4"}, {"n", true}}}}); }, 0, 0, true},
        DamagedCase{"special_kept", [] { return msgpack(json{{"task", taskObject(1, 1)}, {"s_task", json::object()}}); },
                    1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- writing -----------------------------------------------------------------------------------

TEST_F(TaskManagerTest, ARenameStoppedBeforeItEndsLeavesTheOldFile) {
    start();
    tasks()->gameTask->finished = 2;
    tasks()->saveData();
    const json before = stored();
    ASSERT_EQ(before["task"], taskObject(2, 0));

    // New content takes effect by being renamed onto the target, so refusing the rename stands for
    // a save cut short. The previous file must still be readable and unchanged.
    renameAllowed = false;
    tasks()->gameTask->finished = 3;
    tasks()->saveData();
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(tasks()->gameTask->finished, 3) << "memory stays current";

    renameAllowed = true;
    // The win goes from the 3 kept in memory to 4, so the failed save loses nothing once a later
    // one succeeds.
    tasks()->onGameFinish(nullptr);
    EXPECT_EQ(stored()["task"], taskObject(4, 0)) << "the next save writes it";
}

TEST_F(TaskManagerTest, SavesLandInTheOrderQueuedWithTheStateAtEachSave) {
    start();
    // Saves are queued without waiting in between. Each must carry its own copy of the counts,
    // since the tasks go on changing on this thread while the worker writes.
    for (int i = 1; i <= 40; ++i) {
        tasks()->gameTask->finished = i;
        tasks()->saveData();
    }
    // Changed after the last save: not the worker's copy.
    tasks()->gameTask->finished = 99;
    EXPECT_EQ(stored()["task"], taskObject(40, 0));
    // Forty saves give forty renames: queued saves are not merged into one.
    EXPECT_EQ(writes.load(), 40);
}

}  // namespace
