/*
 * Checks when timers fire, what elapsed time they are told and how they relate to actions on the
 * same node. Tests schedule lambdas under string keys, advance time frame by frame and note the
 * frame number or count through captured references. The later tests follow timers and actions
 * through pausing, leaving the scene and cleanup, and fix the order of work inside one frame.
 */
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Scheduler.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace engine::test {
namespace {

using SchedulerTest = ActionTest;
// A sixtieth has no exact float, so sums of frames can land slightly beside 0.5 s; the tests still
// name the exact frame in which a timer fires.
constexpr float kSixtieth = 1.0f / 60.0f;

TEST_F(SchedulerTest, AKeyedOneShotFiresOnceInTheFrameThatReachesItsDelay) {
    int calls = 0, firedAt = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "k");
    EXPECT_TRUE(node->isScheduled("k"));
    // The loop runs on to 1.5 s, three times the delay, so a one-shot that repeated would raise
    // `calls`.
    for (int f = 1; f <= 90; ++f) {
        frame(kSixtieth);
        if (calls == 1 && firedAt == 0) firedAt = f;
    }
    EXPECT_EQ(firedAt, 30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("k"));
}

TEST_F(SchedulerTest, UnscheduleByKeyAndReschedulingAKeyReplacesIt) {
    int a = 0, b = 0, c = 0;
    node->scheduleOnce([&](float) { ++a; }, 0.2f, "a");
    node->scheduleOnce([&](float) { ++b; }, 0.2f, "b");
    node->scheduleOnce([&](float) { c = 1; }, 0.5f, "c");
    node->unschedule("a");
    EXPECT_FALSE(node->isScheduled("a"));
    tick(0.3f);
    node->scheduleOnce([&](float) { c = 2; }, 0.5f, "c");  // replaces: now due at 0.8 s
    tick(0.4f);
    // At 0.7 s the first "c", due at 0.5 s, would have fired. The replacement counts from 0.3 s
    // and is due at 0.8 s, so it fires in the next tick, which ends at 0.9 s.
    EXPECT_EQ(c, 0);
    tick(0.2f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
}

TEST_F(SchedulerTest, ARepeatingTimerOfAThirtiethFiresEveryOtherSixtiethFrame) {
    std::vector<int> frames;
    int f = 0;
    node->schedule([&](float) { frames.push_back(f); }, 1.0f / 30.0f, "r");
    for (f = 1; f <= 60; ++f) frame(kSixtieth);
    ASSERT_EQ(frames.size(), 30u);
    // Firing at frames 2, 4 and so on up to 60 shows that rounding does not build up into a late
    // or skipped call.
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], 2 * static_cast<int>(i + 1));
}

TEST_F(SchedulerTest, ATimerIsToldTheTimeThatPassedSinceItLastFired) {
    std::vector<float> perFrame, everyTenth;
    node->schedule([&](float dt) { perFrame.push_back(dt); }, 0.0f, "each frame");
    node->schedule([&](float dt) { everyTenth.push_back(dt); }, 0.1f, "tenth");
    frame(0.05f);
    frame(0.07f);
    frame(0.02f);
    EXPECT_EQ(perFrame, (std::vector<float>{0.05f, 0.07f, 0.02f}));
    // 0.05 + 0.07 = 0.12 passes the interval of 0.1, so the timer fires in the second frame and is
    // told 0.12, the time that really passed. The last 0.02 is too short for another call.
    ASSERT_EQ(everyTenth.size(), 1u);
    EXPECT_NEAR(everyTenth[0], 0.12f, 1e-5);
}

TEST_F(SchedulerTest, ARepeatCountAndAFirstDelay) {
    std::vector<int> frames;
    int f = 0;
    // The count of 2 means repeats after the first call, three calls in all. The delay of 0.5 s
    // ends in frame 10, then the interval of 0.1 s adds two frames each time.
    node->schedule([&](float) { frames.push_back(f); }, 0.1f, 2, 0.5f, "three times");
    for (f = 1; f <= 20; ++f) frame(0.05f);
    EXPECT_EQ(frames, (std::vector<int>{10, 12, 14}));
}

TEST_F(SchedulerTest, PausingANodeStopsItsActionsAndTimersAndResumingGoesOn) {
    int calls = 0;
    node->runAction(MoveBy::create(1, {100, 0}));
    node->schedule([&](float) { ++calls; }, 0.1f, "t");
    tick(0.5f, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(calls, 5);
    node->pause();
    tick(1, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(calls, 5);
    node->resume();
    tick(0.5f, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // The second spent paused is not made up for: 5 calls before and 5 after, not 20.
    EXPECT_EQ(calls, 10);
}

TEST_F(SchedulerTest, ANodeThatLeavesTheScenePausesAndCleanupStopsEverything) {
    // Leaving the scene drops the parent's reference; this one keeps the node alive until it is
    // added again.
    RefPtr<Node> held(node);
    int calls = 0;
    node->runAction(MoveBy::create(1, {100, 0}));
    node->schedule([&](float) { ++calls; }, 0.1f, "t");
    tick(0.3f, 0.1f);
    // Without cleanup the action and timer stay registered but stand still.
    node->removeFromParentAndCleanup(false);
    tick(1, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(node->isScheduled("t"));

    scene->addChild(node);  // back in the scene: both go on
    tick(0.2f, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(calls, 5);

    node->removeFromParent();  // with cleanup
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("t"));
    scene->addChild(node);
    // Cleanup discarded both, so coming back to the scene revives nothing.
    tick(1, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(calls, 5);
}

// Records the parts of a frame in the order they run.
class FrameRecorder : public Node {
public:
    // The log is borrowed, so it must outlive the recorder.
    static FrameRecorder* create(std::vector<std::string>* log) {
        auto* r = new FrameRecorder;
        r->_log = log;
        r->autorelease();
        return r;
    }
    void update(float) override { _log->push_back("update"); }

private:
    std::vector<std::string>* _log = nullptr;
};

TEST_F(SchedulerTest, AFrameRunsUpdatesThenTimersThenActions) {
    std::vector<std::string> log;
    auto* recorder = FrameRecorder::create(&log);
    scene->addChild(recorder);
    // Registered in the reverse of the expected order, so the log cannot come out right merely by
    // order of registration.
    recorder->runAction(CallFunc::create([&] { log.push_back("action"); }));
    recorder->scheduleOnce([&](float) { log.push_back("timer"); }, 0.01f, "once");
    recorder->scheduleUpdate();
    // The frame is longer than the timer's 0.01 s, so all three parts fall into this one frame.
    frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "timer", "action"}));
}

TEST_F(SchedulerTest, ATimerScheduledDuringATimerFirstRunsInTheNextFrame) {
    int inner = 0, innerFrame = 0, f = 0;
    node->scheduleOnce(
        [&](float) { node->schedule([&](float) { if (inner++ == 0) innerFrame = f; }, 0, "every frame"); }, 0.1f,
        "outer");
    for (f = 1; f <= 4; ++f) frame(0.1f);
    // The outer timer fires in frame 1; the inner one, though due every frame, waits for frame 2
    // and then runs in 2, 3 and 4.
    EXPECT_EQ(innerFrame, 2);
    EXPECT_EQ(inner, 3);
}

}  // namespace
}  // namespace engine::test
