// The level tasks: cycles, counting won levels, claims, the rebuild from a level, and "tasks.dat"
// as loaded, derived and written (whole and renamed, on the IO queue, in the order saved).
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;

TaskManager* tasks() { return TaskManager::shared(); }

class TaskManagerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tasks()->gameTask = nullptr;
        tasks()->specialTask = nullptr;
        UserData::shared()->setCurrentLevel(0, false);
        TaskManager::links().preloadNextPuzzle = [this](std::function<void(int)> answer) {
            ++preloads;
            pendingAnswer = answer;
            if (answerAtOnce >= 0) answer(answerAtOnce);
        };
        TaskManager::links().setCatalogProgress = [this](int claimed) { catalogProgress.push_back(claimed); };
        engine::FileUtils::getInstance()->onBeforeRename = [this](const std::string&, const std::string& target) {
            if (target == file()) ++writes;
            return renameAllowed.load();
        };
    }
    void TearDown() override {
        waitIdle();
        engine::FileUtils::getInstance()->onBeforeRename = nullptr;
        TaskManager::links() = {};
        tasks()->gameTask = nullptr;
        tasks()->specialTask = nullptr;
        EngineTest::TearDown();
    }

    std::string file() const { return writablePath() + TaskManager::kFileName; }
    json stored() {
        waitIdle();
        return kavren::parseMsgPackFile(file());
    }
    void writeFile(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(engine::Data(bytes), file()));
        writes = 0;
    }
    void writeFile(const json& value) { writeFile(json::to_msgpack(value)); }
    // Tasks as saved after `initialize`, with no write, preload or catalogue call counted yet.
    void start() {
        tasks()->initialize();
        waitIdle();
        writes = 0;
        preloads = 0;
        catalogProgress.clear();
    }

    int preloads = 0;
    int answerAtOnce = 2;  // below 0: the answer waits in pendingAnswer
    std::function<void(int)> pendingAnswer;
    std::vector<int> catalogProgress;
    std::atomic<int> writes{0};  // renames onto "tasks.dat", counted on the IO worker
    std::atomic<bool> renameAllowed{true};
};

json taskObject(int finished, int claimed) { return {{"f", finished}, {"n", claimed}}; }

// --- cycles ------------------------------------------------------------------------------------

TEST(TaskCycles, RequirementsAndRewardsFollowTheClaimedCycles) {
    struct Row {
        int claimed;
        int levelRequire, levelReward, specialRequire, specialReward;
    };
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
        EXPECT_EQ(asBase->getRequireCount(), row.specialRequire);
        EXPECT_EQ(level->type, 0);
        EXPECT_EQ(special->type, 1);
    }
}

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
    EXPECT_TRUE(tasks()->gameTask->preloaded);
    EXPECT_FALSE(tasks()->isSpecialUnlocked());
    EXPECT_FALSE(tasks()->specialTask->preloaded);
    EXPECT_EQ(preloads, 1);
    EXPECT_EQ(catalogProgress, std::vector<int>{0});
    waitIdle();
    EXPECT_EQ(writes.load(), 1);
    // Keys in ascending byte order, each integer in its smallest form.
    const std::vector<uint8_t> expected = {0x82, 0xa6, 's', '_', 't', 'a', 's', 'k', 0x82, 0xa1, 'f', 0x00, 0xa1, 'n', 0x00,
                                           0xa4, 't',  'a', 's', 'k', 0x82, 0xa1, 'f', 0x00, 0xa1, 'n', 0x00};
    const engine::Data bytes = engine::FileUtils::getInstance()->getDataFromFile(file());
    EXPECT_EQ(std::vector<uint8_t>(bytes.getBytes(), bytes.getBytes() + bytes.getSize()), expected);
}

TEST_F(TaskManagerTest, ThreeWonLevelsClaimedUnlockTheSpecialMode) {
    start();
    for (int i = 0; i < 3; ++i) tasks()->onGameFinish(nullptr);
    EXPECT_EQ(tasks()->gameTask->finished, 3);
    EXPECT_EQ(tasks()->specialTask->finished, 0) << "locked: not counted";
    EXPECT_EQ(preloads, 0);
    tasks()->setTaskClaimed(tasks()->gameTask.get());
    EXPECT_EQ(tasks()->gameTask->claimed, 1);
    EXPECT_EQ(tasks()->gameTask->finished, 0);
    EXPECT_EQ(tasks()->gameTask->getRequireCount(), 5);
    EXPECT_EQ(tasks()->gameTask->getReward(), 30);
    EXPECT_TRUE(tasks()->isSpecialUnlocked());
    EXPECT_EQ(stored(), (json{{"s_task", taskObject(0, 0)}, {"task", taskObject(0, 1)}}));
    EXPECT_EQ(writes.load(), 4);
}

struct FinishCase {
    const char* name;
    bool noTasks;          // no task in memory: the operation loads them first
    int levelClaimed;
    bool specialReady;     // the special task's `preloaded` before the win
    int answer;            // the store's answer to a preload (below 0: none yet)
    int levelFinished, specialFinished, preloadsAfter;
    bool readyAfter;
};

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
    answerAtOnce = c.answer;
    tasks()->onGameFinish(nullptr);
    EXPECT_EQ(tasks()->gameTask->finished, c.levelFinished);
    EXPECT_EQ(tasks()->specialTask->finished, c.specialFinished);
    EXPECT_EQ(preloads, c.preloadsAfter);
    EXPECT_EQ(tasks()->specialTask->preloaded, c.readyAfter);
    const json saved = stored();
    EXPECT_EQ(saved["task"], taskObject(c.levelFinished, c.levelClaimed));
    EXPECT_EQ(saved["s_task"]["f"], c.specialFinished);

    if (c.answer < 0 && pendingAnswer) {
        // The entry arrives later: the next win counts.
        pendingAnswer(0);
        EXPECT_TRUE(tasks()->specialTask->preloaded);
        tasks()->onGameFinish(nullptr);
        EXPECT_EQ(tasks()->specialTask->finished, c.specialFinished + 1);
    }
}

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
    tasks()->gameTask->claimed = 1;
    tasks()->gameTask->finished = 7;
    tasks()->setTaskClaimed(tasks()->gameTask.get());
    EXPECT_EQ(tasks()->gameTask->claimed, 2);
    EXPECT_EQ(tasks()->gameTask->finished, 2);
    EXPECT_EQ(preloads, 0) << "the level task preloads nothing";
    EXPECT_EQ(stored()["task"], taskObject(2, 2));
    EXPECT_EQ(writes.load(), 1);

    tasks()->setTaskClaimed(tasks()->gameTask.get());
    EXPECT_EQ(tasks()->gameTask->claimed, 2);
    EXPECT_EQ(tasks()->gameTask->finished, 2);
    waitIdle();
    EXPECT_EQ(writes.load(), 1) << "nothing written";
    tasks()->setTaskClaimed(nullptr);
    waitIdle();
    EXPECT_EQ(writes.load(), 1);
}

TEST_F(TaskManagerTest, AClaimedSpecialCyclePreloadsTheNextPuzzle) {
    start();
    tasks()->specialTask->preloaded = true;
    tasks()->specialTask->finished = 4;
    answerAtOnce = -1;
    tasks()->setTaskClaimed(tasks()->specialTask.get());
    EXPECT_EQ(tasks()->specialTask->claimed, 1);
    EXPECT_EQ(tasks()->specialTask->finished, 1);
    EXPECT_EQ(preloads, 1);
    EXPECT_FALSE(tasks()->specialTask->preloaded) << "until the store answers";
    ASSERT_TRUE(pendingAnswer);
    pendingAnswer(0);
    EXPECT_TRUE(tasks()->specialTask->preloaded);
    EXPECT_EQ(stored()["s_task"], taskObject(1, 1));
}

TEST_F(TaskManagerTest, CountsStopAtTheLargestIntegerInsteadOfWrapping) {
    writeFile(json{{"task", taskObject(INT_MAX, INT_MAX)}, {"s_task", taskObject(INT_MAX, 1)}});
    tasks()->initialize();
    tasks()->specialTask->preloaded = true;
    tasks()->onGameFinish(nullptr);
    EXPECT_EQ(tasks()->gameTask->finished, INT_MAX);
    EXPECT_EQ(tasks()->specialTask->finished, INT_MAX);
    tasks()->setTaskClaimed(tasks()->gameTask.get());
    EXPECT_EQ(tasks()->gameTask->claimed, INT_MAX);
    EXPECT_EQ(tasks()->gameTask->finished, INT_MAX - 5);
}

// --- rebuild from a level ----------------------------------------------------------------------

struct RebuildCase {
    int level;
    int levelClaimed, levelFinished, specialClaimed;
};

void PrintTo(const RebuildCase& c, std::ostream* os) { *os << "level " << c.level; }

class RebuildTest : public TaskManagerTest, public ::testing::WithParamInterface<RebuildCase> {};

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
    EXPECT_EQ(catalogProgress, std::vector<int>{c.specialClaimed});
    EXPECT_EQ(preloads, 1);
    EXPECT_EQ(stored(), (json{{"s_task", taskObject(0, c.specialClaimed)},
                              {"task", taskObject(c.levelFinished, c.levelClaimed)}}));
}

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
    tasks()->updateSpecialTaskInfo(12);
    EXPECT_EQ(tasks()->gameTask->finished, 2);
    EXPECT_EQ(tasks()->specialTask->claimed, 2);
    EXPECT_TRUE(tasks()->specialTask->preloaded);
    EXPECT_EQ(preloads, 0);
    EXPECT_EQ(catalogProgress, std::vector<int>{2});
    EXPECT_EQ(stored()["s_task"], taskObject(0, 2));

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

TEST_P(DeriveOnLoadTest, AFileWithoutTheSpecialTaskDerivesItAndWritesItBack) {
    const DeriveCase& c = GetParam();
    UserData::shared()->setCurrentLevel(c.level, false);
    writeFile(json{{"task", taskObject(1, 2)}});
    tasks()->initialize();
    EXPECT_EQ(tasks()->gameTask->claimed, 2);
    EXPECT_EQ(tasks()->gameTask->finished, 1);
    EXPECT_EQ(tasks()->specialTask->claimed, c.specialClaimed);
    EXPECT_EQ(tasks()->specialTask->finished, 0);
    EXPECT_EQ(catalogProgress, std::vector<int>{c.specialClaimed});
    EXPECT_EQ(preloads, 1);
    EXPECT_EQ(stored(), (json{{"s_task", taskObject(0, c.specialClaimed)}, {"task", taskObject(1, 2)}}));
}

INSTANTIATE_TEST_SUITE_P(Levels, DeriveOnLoadTest,
                         ::testing::Values(DeriveCase{0, 0}, DeriveCase{3, 0}, DeriveCase{4, 0}, DeriveCase{6, 0},
                                           DeriveCase{7, 1}, DeriveCase{12, 1}, DeriveCase{13, 2},
                                           DeriveCase{19, 3}),
                         [](const auto& info) { return "level_" + std::to_string(info.param.level); });

TEST_F(TaskManagerTest, AStoredSpecialTaskIsReadAndNotRewritten) {
    UserData::shared()->setCurrentLevel(40, false);
    writeFile(json{{"task", taskObject(4, 3)}, {"s_task", taskObject(5, 2)}});
    tasks()->initialize();
    EXPECT_EQ(tasks()->gameTask->claimed, 3);
    EXPECT_EQ(tasks()->gameTask->finished, 4);
    EXPECT_TRUE(tasks()->gameTask->preloaded);
    EXPECT_EQ(tasks()->specialTask->claimed, 2);
    EXPECT_EQ(tasks()->specialTask->finished, 5);
    EXPECT_EQ(tasks()->specialTask->type, 1);
    EXPECT_EQ(preloads, 1);
    EXPECT_TRUE(catalogProgress.empty());
    waitIdle();
    EXPECT_EQ(writes.load(), 0);
}

struct DamagedCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    int levelClaimed, levelFinished;
    bool derived;  // the special task was missing: derived from the level (10: claimed 1)
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFileTest : public TaskManagerTest, public ::testing::WithParamInterface<DamagedCase> {};

std::vector<uint8_t> msgpack(const json& value) { return json::to_msgpack(value); }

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

    renameAllowed = false;
    tasks()->gameTask->finished = 3;
    tasks()->saveData();
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(tasks()->gameTask->finished, 3) << "memory stays current";

    renameAllowed = true;
    tasks()->onGameFinish(nullptr);
    EXPECT_EQ(stored()["task"], taskObject(4, 0)) << "the next save writes it";
}

TEST_F(TaskManagerTest, SavesLandInTheOrderQueuedWithTheStateAtEachSave) {
    start();
    for (int i = 1; i <= 40; ++i) {
        tasks()->gameTask->finished = i;
        tasks()->saveData();
    }
    // Changed after the last save: not the worker's copy.
    tasks()->gameTask->finished = 99;
    EXPECT_EQ(stored()["task"], taskObject(40, 0));
    EXPECT_EQ(writes.load(), 40);
}

}  // namespace
