#pragma once
// The code the "tasks.dat" fuzz target runs on one input, shared with the seed-corpus test: the
// bytes decoded as the file is (one MessagePack value, nothing after it) and read into tasks,
// whose counts must lie within 0..INT32_MAX; the tasks saved and read back must be the same
// tasks, and saving them again the same bytes, else the target traps. Returns whether the input
// decoded.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/TaskManager.h"

namespace tasks_fuzz {

namespace detail {

inline bool sameTask(const GameTask* a, const GameTask* b) {
    if (!a || !b) return !a && !b;
    return a->claimed == b->claimed && a->finished == b->finished && a->type == b->type;
}

inline void checkCounts(const GameTask* task, int type) {
    if (!task) return;
    if (task->claimed < 0 || task->finished < 0 || task->type != type) __builtin_trap();
    if (task->getFinishCount() < 0 || task->getFinishCount() > task->getRequireCount()) __builtin_trap();
}

}  // namespace detail

inline bool fuzzTasksFile(const uint8_t* bytes, size_t size) {
    nlohmann::json value = nlohmann::json::from_msgpack(bytes, bytes + size, true, false);
    if (value.is_discarded()) return false;
    engine::RefPtr<GameTask> game;
    engine::RefPtr<SpecialTask> special;
    TaskManager::readTasks(value, game, special);
    detail::checkCounts(game.get(), 0);
    detail::checkCounts(special.get(), 1);

    const std::vector<uint8_t> saved = nlohmann::json::to_msgpack(TaskManager::tasksJson(game.get(), special.get()));
    nlohmann::json back = nlohmann::json::from_msgpack(saved, true, false);
    if (back.is_discarded()) __builtin_trap();
    engine::RefPtr<GameTask> gameBack;
    engine::RefPtr<SpecialTask> specialBack;
    TaskManager::readTasks(back, gameBack, specialBack);
    if (!detail::sameTask(game.get(), gameBack.get()) || !detail::sameTask(special.get(), specialBack.get()))
        __builtin_trap();
    if (nlohmann::json::to_msgpack(TaskManager::tasksJson(gameBack.get(), specialBack.get())) != saved)
        __builtin_trap();
    return true;
}

}  // namespace tasks_fuzz
