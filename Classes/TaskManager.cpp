/*
 * Tracks won levels with two counters per task: cycles claimed, and wins towards the next one. A
 * win adds to finished, a claim takes one requirement's worth out of it, and the level-based
 * methods recompute the counts from a level. Methods that change a task load the pair first if
 * needed and save afterwards. The special task also depends on the puzzle store, whose answer
 * decides if wins count for it.
 */
#include "Classes/TaskManager.h"

#include <climits>
#include <cstdint>
#include <utility>

#include "Classes/SpecialPuzzleStore.h"
#include "Classes/UserData.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/IOThread.h"
#include "framework/base/Json.h"

namespace {

// Counts never wrap, whatever a stored file held.
int plusOne(int value) { return value < INT_MAX ? value + 1 : value; }

template <class Task>
engine::RefPtr<Task> readTask(const nlohmann::json& object, int type) {
    auto task = engine::adoptRef(new Task());
    task->claimed = 0;
    task->finished = 0;
    task->preloaded = true;
    task->type = type;
    int32_t value = -1;
    if (kavren::readNumber(object, "n", value) && value >= 0) task->claimed = value;
    value = -1;
    if (kavren::readNumber(object, "f", value) && value >= 0) task->finished = value;
    return task;
}

nlohmann::json taskJson(const GameTask* task) {
    if (!task) return nullptr;
    return {{"f", task->finished}, {"n", task->claimed}};
}

std::string taskFile() { return engine::FileUtils::getInstance()->getWritablePath() + TaskManager::kFileName; }

}  // namespace

int GameTask::getRequireCount() const { return claimed == 0 ? 3 : 5; }
int GameTask::getReward() const { return claimed == 0 ? 20 : 30; }
void GameTask::preloadPuzzle() {}

// Only the returned number is capped: 7 wins against a requirement of 5 give 5 here, while
// finished keeps 7 and the extra 2 survive the claim.
int GameTask::getFinishCount() const {
    const int require = getRequireCount();
    return finished < require ? finished : require;
}

int SpecialTask::getRequireCount() const { return claimed == 0 ? 3 : 6; }
int SpecialTask::getReward() const { return 10; }

void SpecialTask::preloadPuzzle() {
    // Cleared before asking, so wins do not count for this task until the store answers 0; any
    // other result leaves it false.
    preloaded = false;
    // The answer may come after this task was replaced: it keeps the task alive until then.
    engine::RefPtr<SpecialTask> self(this);
    SpecialPuzzleStore::shared()->preloadNextPuzzle([self](PuzzleLoadResult result) { self->preloaded = result == 0; });
}

TaskManager* TaskManager::shared() {
    static TaskManager* instance = new TaskManager();
    return instance;
}

void TaskManager::initialize() { loadData(); }

GameTask* TaskManager::levelTask() {
    ensureLoaded();
    return gameTask.get();
}

void TaskManager::ensureLoaded() {
    if (!gameTask || !specialTask) loadData();
}

void TaskManager::readTasks(const nlohmann::json& data, engine::RefPtr<GameTask>& game,
                            engine::RefPtr<SpecialTask>& special) {
    game = nullptr;
    special = nullptr;
    if (!data.is_object()) return;
    auto task = data.find("task");
    if (task != data.end() && !task->is_null()) game = readTask<GameTask>(*task, 0);
    auto specialEntry = data.find("s_task");
    if (specialEntry != data.end() && !specialEntry->is_null()) special = readTask<SpecialTask>(*specialEntry, 1);
}

void TaskManager::loadData() {
    engine::RefPtr<GameTask> game;
    engine::RefPtr<SpecialTask> special;
    readTasks(kavren::parseMsgPackFile(taskFile()), game, special);
    // A task the file lacks leaves the one in memory as it is; defaults are made only when there
    // is still none.
    if (game) gameTask = game;
    if (special) specialTask = special;
    if (!gameTask) gameTask = engine::adoptRef(new GameTask());
    if (!specialTask) {
        specialTask = engine::adoptRef(new SpecialTask());
        const int level = UserData::shared()->getCurrentLevel();
        // Levels 7 to 12 give 1 and level 13 gives 2. rebuildSpecial uses the same steps one level
        // lower, since its level counts from 0.
        specialTask->claimed = level > 6 ? (level - 7) / 6 + 1 : 0;
        specialTask->finished = 0;
        specialTask->preloaded = level > 3;
        saveData();
        SpecialPuzzleStore::shared()->setCatalogProgress(specialTask->claimed);
    }
    specialTask->preloadPuzzle();
}

nlohmann::json TaskManager::tasksJson(const GameTask* game, const SpecialTask* special) {
    return {{"s_task", taskJson(special)}, {"task", taskJson(game)}};
}

void TaskManager::saveData() {
    // The worker writes its own copy, whole and renamed, so the file ends with the last state saved.
    kavren::runInIOThread([path = taskFile(), data = toJson()] { kavren::writeMsgPackFile(path, data); });
}

bool TaskManager::isSpecialUnlocked() {
    ensureLoaded();
    return gameTask->claimed > 0;
}

void TaskManager::onGameFinish(GameData*) {
    ensureLoaded();
    gameTask->finished = plusOne(gameTask->finished);
    if (gameTask->claimed >= 1) {
        // A win while the next puzzle is not ready adds nothing to the special task and asks the
        // store again instead.
        if (specialTask->preloaded) specialTask->finished = plusOne(specialTask->finished);
        else specialTask->preloadPuzzle();
    }
    saveData();
}

void TaskManager::setTaskClaimed(GameTask* task) {
    ensureLoaded();
    if (!task) return;
    // Read before claimed goes up, because the requirement depends on it. For a level task with
    // claimed 0 and finished 4, 4 - 3 leaves 1, and the next cycle then needs 5.
    const int require = task->getRequireCount();
    if (task->finished < require) return;
    task->claimed = plusOne(task->claimed);
    task->finished -= require;
    if (task->type == 1) task->preloadPuzzle();
    saveData();
}

namespace {

void rebuildSpecial(SpecialTask* special, int level) {
    // Level 5 gives 0, levels 6 to 11 give 1 and level 12 gives 2.
    special->claimed = level > 5 ? (level - 6) / 6 + 1 : 0;
    special->finished = 0;
    if (level <= 2) special->preloaded = false;
}

}  // namespace

void TaskManager::updateTaskInfo(int level) {
    ensureLoaded();
    if (level < 0) level = 0;
    if (level > 2) {
        // Three levels fill the first cycle and five each later one: level 7 gives claimed 1 and
        // finished 4, level 8 gives claimed 2 and finished 0.
        gameTask->claimed = (level - 3) / 5 + 1;
        gameTask->finished = (level - 3) % 5;
    } else {
        gameTask->claimed = 0;
        gameTask->finished = level;
    }
    rebuildSpecial(specialTask.get(), level);
    saveData();
    // Comes before the preload, so the store has the cycle count when it is asked for the next
    // puzzle.
    SpecialPuzzleStore::shared()->setCatalogProgress(specialTask->claimed);
    specialTask->preloadPuzzle();
}

void TaskManager::updateSpecialTaskInfo(int level) {
    ensureLoaded();
    if (level < 0) level = 0;
    rebuildSpecial(specialTask.get(), level);
    saveData();
    SpecialPuzzleStore::shared()->setCatalogProgress(specialTask->claimed);
}
