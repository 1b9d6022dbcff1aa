/*
 * Exercises a task queue served by one worker thread, whose completion callbacks are handed back
 * to the main thread and run during a tick. A test enqueues work, drains it with waitIdle(),
 * tick() or shutdown(), and then reads what the tasks recorded. Worker-side values go through
 * record() under the fixture's mutex, while callback results need no lock because they stay on the
 * main thread. The last test has pool tasks report durations to a performance hint session.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/InFlight.h"
#include "engine/base/Log.h"
#include "engine/platform/TaskPool.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class TaskPoolTest : public test::EngineTest {
protected:
    void TearDown() override {
        // Queued tasks may still use the mutex and the hint manager, so the pool is shut down
        // before either goes away.
        pool()->shutdown();
        PerformanceHintManager::getInstance()->reset();
        EngineTest::TearDown();
    }
    TaskPool* pool() { return TaskPool::getInstance(); }
    // Worker-side records, read on the main thread once the queue has drained.
    void record(std::vector<int>& into, int value) {
        std::lock_guard lock(mutex);
        into.push_back(value);
    }

    std::mutex mutex;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(TaskPoolTest, ResultsArriveOnTheMainThreadInOrder) {
    std::vector<int> ran, delivered;
    std::vector<std::thread::id> workerThreads;
    bool callbacksOnMain = true;
    for (int i = 0; i < 20; ++i) {
        // i is copied because the loop variable may have moved on or be gone when the task runs.
        // The vectors are taken by reference and outlive the tasks, since waitIdle() comes before
        // the end of the test.
        pool()->enqueue(
            TaskType::IO,
            [&, i] {
                record(ran, i);
                // record() has released the mutex by now. Taking this lock before calling it would
                // deadlock, since std::mutex is not recursive.
                std::lock_guard lock(mutex);
                workerThreads.push_back(std::this_thread::get_id());
            },
            [&, i] {
                callbacksOnMain = callbacksOnMain && std::this_thread::get_id() == mainThread;
                delivered.push_back(i);
            });
    }
    EXPECT_TRUE(delivered.empty());  // nothing is handed back before a tick
    waitIdle();
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i);
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(delivered, expected);
    EXPECT_TRUE(callbacksOnMain);
    ASSERT_EQ(workerThreads.size(), 20u);
    for (auto id : workerThreads) {
        EXPECT_EQ(id, workerThreads.front());  // one worker
        EXPECT_NE(id, mainThread);
    }
}

TEST_F(TaskPoolTest, AThrowingTaskIsLoggedAndTheQueueGoesOn) {
    LogCapture capture;
    std::vector<int> ran;
    int callbacks = 0;
    pool()->enqueue(TaskType::IO, [&] { record(ran, 1); });
    pool()->enqueue(TaskType::IO, [] { throw std::runtime_error("disk on fire"); }, [&] { ++callbacks; });
    // An int is no std::exception, so this one gets past a handler for that type and needs a
    // catch-all.
    pool()->enqueue(TaskType::IO, [] { throw 42; });
    pool()->enqueue(TaskType::IO, [&] { record(ran, 2); }, [&] { ++callbacks; });
    waitIdle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(callbacks, 2);  // the callback of a failed task still comes, once
    EXPECT_EQ(capture.count("disk on fire"), 1u);
    EXPECT_EQ(capture.count("TaskPool: task threw"), 2u);
}

TEST_F(TaskPoolTest, WorkQueuedFromATaskRunsAfterWhatWasAlreadyQueued) {
    std::vector<int> ran;
    std::promise<void> release;
    auto gate = release.get_future().share();
    // The gate holds the first task until the second is queued. Without it the worker could add
    // task 3 ahead of task 2, and the order would depend on timing.
    pool()->enqueue(TaskType::IO, [&, gate] {
        gate.wait();
        record(ran, 1);
        pool()->enqueue(TaskType::IO, [&] { record(ran, 3); });
    });
    pool()->enqueue(TaskType::IO, [&] { record(ran, 2); });
    release.set_value();
    waitIdle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(TaskPoolTest, ATaskStaysInFlightUntilItsCallbackHasRun) {
    // Compared against a starting value, so work already in flight does not upset the checks.
    long before = InFlight::count();
    std::promise<void> taskDone;
    bool delivered = false;
    pool()->enqueue(TaskType::IO, [&] { taskDone.set_value(); }, [&] { delivered = true; });
    EXPECT_EQ(InFlight::count(), before + 1);
    // The bounded wait makes a stuck worker fail the test after 30 seconds instead of hanging it.
    ASSERT_EQ(taskDone.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // The worker may still be posting the callback; once posted, it waits for a tick.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (director()->pendingMainThreadFunctions() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(InFlight::count(), before + 1);
    EXPECT_FALSE(delivered);
    tick(0);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(InFlight::count(), before);
}

TEST_F(TaskPoolTest, ShutdownRunsWhatIsQueuedAndALaterEnqueueStartsAgain) {
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) pool()->enqueue(TaskType::IO, [&, i] { record(ran, i); });
    pool()->shutdown();
    // No waitIdle() here: shutdown() itself has to run the five queued tasks before it returns.
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(pool()->pendingTasks(), 0u);
    pool()->shutdown();  // twice is harmless
    pool()->enqueue(TaskType::IO, [&] { record(ran, 5); });
    waitIdle();
    EXPECT_EQ(ran.back(), 5);
}

TEST_F(TaskPoolTest, PerformanceHintSessionRecordsReportedDurations) {
    auto* hints = PerformanceHintManager::getInstance();
    EXPECT_FALSE(hints->isSupported());
    // Without support there is no session, so callers have to check for null.
    EXPECT_EQ(hints->getSession(1, 300000), nullptr);

    hints->setSupported(true);
    auto* session = hints->getSession(1, 300000);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getType(), 1);
    EXPECT_EQ(session->getTargetWorkDuration(), 300000);
    EXPECT_EQ(hints->getSession(1, 300000), session);  // one session per type

    // As the framework uses it: time each IO task, report it, make it the next target.
    for (int i = 0; i < 3; ++i) {
        pool()->enqueue(TaskType::IO, [&, i] {
            auto* s = PerformanceHintManager::getInstance()->getSession(1, 300000);
            // Fixed numbers in place of measured time: i = 0, 1, 2 gives 1000, 2000, 3000, and the
            // last one remains as the target.
            int64_t elapsed = 1000 * (i + 1);
            s->reportActualWorkDuration(elapsed);
            s->updateTargetWorkDuration(elapsed);
        });
    }
    waitIdle();
    EXPECT_EQ(session->getReportedDurations(), (std::vector<int64_t>{1000, 2000, 3000}));
    EXPECT_EQ(session->getTargetWorkDuration(), 3000);
}

}  // namespace
}  // namespace engine
