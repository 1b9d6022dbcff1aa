// runInIOThread: work runs on the IO worker in queue order, results come back on the main
// thread through runOnMainThread, a throwing task is logged and the queue goes on, and each run
// is reported to the performance-hint session when the platform offers one.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/TaskPool.h"
#include "framework/base/IOThread.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::PerformanceHintManager;

// Queues work from the test's own thread and checks its effects once waitIdle returns. Tasks
// capture test locals by reference, so a test body calls waitIdle itself before those locals die;
// the call in TearDown comes after the body and is too late for them. The hint manager is one
// shared instance, so it is reset on both sides of a test, and a test that wants a session turns
// support on before it queues work.
class TemplatesIOThreadTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PerformanceHintManager::getInstance()->reset();
    }
    void TearDown() override {
        waitIdle();
        PerformanceHintManager::getInstance()->reset();
        EngineTest::TearDown();
    }
};

TEST_F(TemplatesIOThreadTest, RunsOnTheWorkerInOrderAndHandsResultsBack) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Touched only by the callbacks on the main thread, so it needs no lock; offMain is raised on
    // the worker and is atomic.
    std::vector<int> delivered;
    std::atomic<int> offMain{0};
    for (int i = 0; i < 5; ++i) {
        runInIOThread(
            [i, mainThread, &delivered, &offMain] {
                if (std::this_thread::get_id() != mainThread) ++offMain;
                int result = i * 10;
                engine::Director::getInstance()->runOnMainThread([result, mainThread, &delivered] {
                    EXPECT_EQ(std::this_thread::get_id(), mainThread);
                    delivered.push_back(result);
                });
            },
            kIOTargetNanos);
    }
    // Has to cover both hops, the worker's queue and the callbacks sent back, because delivered is
    // compared right after it.
    waitIdle();
    EXPECT_EQ(offMain.load(), 5);
    EXPECT_EQ(delivered, (std::vector<int>{0, 10, 20, 30, 40}));
}

TEST_F(TemplatesIOThreadTest, ReturnsBeforeTheWorkRuns) {
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    std::atomic<bool> ran{false};
    // If the task ran inside this call the test would hang, because open is set further down by
    // this same thread.
    runInIOThread([&] {
        std::unique_lock lock(mutex);
        // The predicate covers a release that comes before the worker gets here: it finds open
        // already true and does not wait for a notification that has passed.
        released.wait(lock, [&] { return open; });
        ran = true;
    });
    EXPECT_FALSE(ran.load());  // the worker is held until the release below
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    released.notify_all();
    waitIdle();
    EXPECT_TRUE(ran.load());
}

TEST_F(TemplatesIOThreadTest, ThrowingTaskIsLoggedAndTheQueueGoesOn) {
    PerformanceHintManager::getInstance()->setSupported(true);
    engine::LogCapture capture;
    std::atomic<int> after{0};
    runInIOThread([] { throw std::runtime_error("disk full"); });
    // An int is no std::exception and has no what() text, yet it must be caught and logged too;
    // with the first throw that makes the count of 2.
    runInIOThread([] { throw 7; });
    runInIOThread([&after] { ++after; });
    waitIdle();
    EXPECT_EQ(after.load(), 1);
    EXPECT_TRUE(capture.contains("runInIOThread: task threw: disk full"));
    EXPECT_EQ(capture.count("runInIOThread: task threw"), 2u);
    auto* session = PerformanceHintManager::getInstance()->getSession(1, kIOTargetNanos);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getReportedDurations().size(), 3u);  // the throwing runs were timed too
}

TEST_F(TemplatesIOThreadTest, EachRunIsReportedToTheHintSession) {
    PerformanceHintManager::getInstance()->setSupported(true);
    for (int i = 0; i < 3; ++i) runInIOThread([] {}, kIOTargetNanos);
    waitIdle();
    // The target passed here is 0, yet the last check expects the last reported duration, so
    // fetching an existing session must not overwrite its target.
    auto* session = PerformanceHintManager::getInstance()->getSession(1, 0);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getType(), 1);
    std::vector<int64_t> reported = session->getReportedDurations();
    ASSERT_EQ(reported.size(), 3u);
    // An empty lambda can finish within one clock step, so 0 is a valid duration.
    for (int64_t nanos : reported) EXPECT_GE(nanos, 0);
    EXPECT_EQ(session->getTargetWorkDuration(), reported.back());  // the target follows the last run
}

TEST_F(TemplatesIOThreadTest, WithoutHintServiceTheWorkSimplyRuns) {
    std::atomic<int> runs{0};
    runInIOThread([&runs] { ++runs; });
    runInIOThread(nullptr);  // nothing to queue
    waitIdle();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(PerformanceHintManager::getInstance()->getSession(1, kIOTargetNanos), nullptr);
}

}  // namespace
}  // namespace kavren
