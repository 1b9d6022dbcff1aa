/*
 * Wraps each submitted function in a pool task that runs it behind a catch-all guard and, when a
 * hint session is available, between two steady-clock readings. Both branches use the same guard,
 * so no exception from the function reaches the task pool.
 */
#include "framework/base/IOThread.h"

#include <chrono>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/TaskPool.h"

namespace kavren {
namespace {

constexpr int kHintSessionType = 1;

void runGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::log(engine::LogLevel::Error, std::string("runInIOThread: task threw: ") + e.what());
    } catch (...) {
        engine::log(engine::LogLevel::Error, "runInIOThread: task threw");
    }
}

}  // namespace

void runInIOThread(std::function<void()> fn, int64_t targetNanos) {
    // Calling an empty std::function throws, so one is dropped before anything is queued.
    if (!fn) return;
    engine::TaskPool::getInstance()->enqueue(engine::TaskType::IO, [fn = std::move(fn), targetNanos] {
        auto* session = engine::PerformanceHintManager::getInstance()->getSession(kHintSessionType, targetNanos);
        if (!session) {
            runGuarded(fn);
            return;
        }
        auto start = std::chrono::steady_clock::now();
        runGuarded(fn);
        int64_t elapsed =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
        session->reportActualWorkDuration(elapsed);
        // A run of 450000 ns started with a target of 300000 passes 450000 to both calls.
        session->updateTargetWorkDuration(elapsed);
    });
}

}  // namespace kavren
