#pragma once
// The level tasks: the level task counts won levels in cycles whose full chest the level-complete
// dialog opens; the special task, unlocked by the first claimed level cycle, counts won levels
// while the next special puzzle is ready. Both live in "tasks.dat" ({"s_task", "task"}, each
// {"f": finished, "n": claimed} or null) in the writable folder, written whole and renamed on the
// IO queue in the order saved. Main thread only; only the file write runs on the IO worker.
#include <string>

#include "engine/base/Ref.h"
#include "nlohmann/json.hpp"

class GameData;

class GameTask : public engine::Ref {
public:
    int claimed = 0;
    int finished = 0;
    bool preloaded = true;
    int type = 0;

    GameTask() = default;
    ~GameTask() override = default;

    // 3 in the first cycle, else 5.
    virtual int getRequireCount() const;
    // Coins: 20 in the first cycle, else 30.
    virtual int getReward() const;
    virtual void preloadPuzzle();

    // `finished`, capped at the requirement.
    int getFinishCount() const;
};

class SpecialTask : public GameTask {
public:
    SpecialTask() { preloaded = false; type = 1; }

    // 3 in the first cycle, else 6.
    int getRequireCount() const override;
    // Coins: 10.
    int getReward() const override;
    // `preloaded` false until the special store answers that the next puzzle's entry is cached.
    void preloadPuzzle() override;
};

class TaskManager {
public:
    static constexpr const char* kFileName = "tasks.dat";
    static TaskManager* shared();

    engine::RefPtr<GameTask> gameTask;
    engine::RefPtr<SpecialTask> specialTask;

    void initialize();
    // The level task, the tasks loaded first when missing.
    GameTask* levelTask();
    void loadData();
    void saveData();
    // The level task has a claimed cycle.
    bool isSpecialUnlocked();
    void onGameFinish(GameData* data);
    void setTaskClaimed(GameTask* task);
    // Both tasks as a player who claims every full cycle would have them at the 0-based level.
    void updateTaskInfo(int level);
    // The special half of updateTaskInfo, saved, without a preload.
    void updateSpecialTaskInfo(int level);

    // The stored object of the current tasks, or of the given ones (null for a task missing).
    nlohmann::json toJson() const { return tasksJson(gameTask.get(), specialTask.get()); }
    static nlohmann::json tasksJson(const GameTask* game, const SpecialTask* special);
    // The tasks a stored object holds (each empty when it has none); a count that is missing, not
    // a number, below 0 or beyond int32 reads as 0, a fractional one is truncated.
    static void readTasks(const nlohmann::json& data, engine::RefPtr<GameTask>& game,
                          engine::RefPtr<SpecialTask>& special);

private:
    TaskManager() = default;
    void ensureLoaded();
};
