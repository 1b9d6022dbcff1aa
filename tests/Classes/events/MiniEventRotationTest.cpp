// The rotation over a simulated calendar: when events start and end, what the info file keeps,
// the analytics of the rotation, and the account reset.
#include <gtest/gtest.h>

#include <climits>
#include <condition_variable>
#include <mutex>

#include "Classes/UserTimeTracker.h"
#include "framework/base/IOThread.h"
#include "tests/Classes/events/MiniEventFixture.h"

namespace {

using nlohmann::json;

// Steps the rotation by hand: a test sets the clock, calls checkState, then reads the manager, the
// info file, the "evt_state" parameter and the sent events. Moving the clock changes an event's
// state, but the manager ends an event or makes the next one in checkState. Files a test prepares
// must exist before startAt, because init loads them, and the interval must be set before the step
// that ends an event. An event held through active() stays readable after the manager has moved
// on.
class MiniEventRotationTest : public MiniEventFixture {};

// Claims every step of `event` (each one reached first).
void claimAll(MiniEvent* event) {
    while (!event->isCompleted()) {
        const auto [goal, progress] = event->getGoalAndProgress();
        // Adds just what the current step lacks. With goals 10 and 25 that is 10, then 15, since
        // progress restarts from the previous goal.
        event->addFoundCount(goal - progress);
        event->onRewardClaimed();
    }
}

TEST_F(MiniEventRotationTest, BelowLevelTenNothingHappensAtTenTheFirstEventStartsAtOnce) {
    startAt(9);
    EXPECT_TRUE(events()->isLocked());
    EXPECT_EQ(active(), nullptr);
    EXPECT_EQ(events()->getStartTime(), -1);
    EXPECT_TRUE(evtState().is_null()) << "no common parameter below the unlock level";
    EXPECT_TRUE(fileAfterWrites(MiniEventManager::getInfoFilePath()).is_null());

    // The new level alone starts nothing; the next checkState does, and the first event begins at
    // that moment without waiting an interval.
    setLevel(10);
    events()->checkState();
    EXPECT_FALSE(events()->isLocked());
    EXPECT_EQ(events()->getStartTime(), kStart);
    EXPECT_EQ(events()->getRound(), 0);
    auto event = active();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getId(), 0);
    EXPECT_EQ(event->getState(), MiniEvent::kStateRunning);
    EXPECT_FALSE(event->getConfig().rewards.empty());
    EXPECT_EQ(evtState(), 1);
    EXPECT_TRUE(events()->isEventGoing());
    EXPECT_EQ(fileAfterWrites(MiniEventManager::getInfoFilePath()), (json{{"r", 0}, {"t", kStart}}));
}

TEST_F(MiniEventRotationTest, TheLaunchTrackerAsksTheRotation) {
    startAt(12);
    // Checked first because calling an empty function would throw.
    ASSERT_TRUE(UserTimeTracker::rotations().isEventGoing);
    EXPECT_TRUE(UserTimeTracker::rotations().isEventGoing());
    // An hour before the start, the event already made counts as waiting again, since its state
    // follows the clock.
    setNowHours(-1);
    EXPECT_FALSE(UserTimeTracker::rotations().isEventGoing()) << "waiting is not going";
}

struct EndCase {
    const char* name;
    double hoursLater;   // when the next rotation step runs
    bool claimAll;       // every step claimed before it
    int levelsPlayed;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class MiniEventEndTest : public MiniEventRotationTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MiniEventEndTest, TheEventEndsThenTheNextWaitsTheInterval) {
    const EndCase& c = GetParam();
    _intervalHours = 5;
    startAt(10);
    auto first = active();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < c.levelsPlayed; ++i) first->onGameFinished();
    if (c.claimAll) claimAll(first.get());
    // Read before the event ends, because ending clears its progress.
    const int claimed = first->getClaimedSteps();

    // Not yet: the event runs on until its hours or its last claim.
    setNowHours(c.claimAll ? 0 : c.hoursLater - 0.5);
    if (!c.claimAll) {
        events()->checkState();
        EXPECT_TRUE(sentParams("Evt_end").empty());
        EXPECT_EQ(active(), first);
    }

    setNowHours(c.hoursLater);
    const int64_t endedAt = now();
    events()->checkState();
    const auto ends = sentParams("Evt_end");
    ASSERT_EQ(ends.size(), 1u);
    // "round" in this event carries the number of claimed steps, not the rotation's round, which
    // has become 1.
    EXPECT_EQ(ends[0]["round"], claimed);
    EXPECT_EQ(ends[0]["countLv"], c.levelsPlayed);
    EXPECT_EQ(events()->getRound(), 1);
    EXPECT_EQ(events()->getStartTime(), endedAt + 5 * 3600);
    EXPECT_EQ(evtState(), 0);
    auto next = active();
    ASSERT_NE(next, nullptr);
    // The test still holds the first event, so its address can't have been reused and the
    // comparison is meaningful.
    EXPECT_NE(next, first);
    EXPECT_EQ(next->getId(), 1);
    EXPECT_EQ(next->getState(), MiniEvent::kStateWaiting);
    EXPECT_EQ(next->getCollected(), 0) << "the new event starts from nothing";
    EXPECT_EQ(fileAfterWrites(MiniEventManager::getInfoFilePath()), (json{{"r", 1}, {"t", endedAt + 5 * 3600}}));
    EXPECT_FALSE(dataFileExists());

    setNow(endedAt + 5 * 3600);
    events()->checkState();
    EXPECT_EQ(sentParams("Evt_end").size(), 1u);
    EXPECT_EQ(evtState(), 1);
    EXPECT_EQ(active()->getState(), MiniEvent::kStateRunning);
}

INSTANTIATE_TEST_SUITE_P(Ends, MiniEventEndTest,
                         ::testing::Values(EndCase{"AtItsHours", 72, false, 3}, EndCase{"AtItsLastClaim", 0, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniEventRotationTest, ALongAbsenceEndsOneEventAndTheNextWaitsFromThatMoment) {
    _intervalHours = 2;
    startAt(15);
    // 720 hours is far past the 72 the event lasts, with room for several more events. Still one
    // ends, and the next start is counted from now, at 722 hours, not from when the first ran out.
    setNowHours(24 * 30);
    events()->checkState();
    EXPECT_EQ(sentParams("Evt_end").size(), 1u);
    EXPECT_EQ(events()->getRound(), 1);
    EXPECT_EQ(events()->getStartTime(), now() + 2 * 3600);
    EXPECT_EQ(active()->getId(), 1);
    events()->checkState();
    EXPECT_EQ(sentParams("Evt_end").size(), 1u) << "missed events are not caught up";
}

TEST_F(MiniEventRotationTest, TheNextStartIsComputedIn64Bits) {
    _intervalHours = 1'000'000;  // 3.6e9 seconds: past a 32-bit integer
    startAt(10);
    claimAll(active().get());
    events()->checkState();
    // 1'800'000'000 + 3'600'000'000 = 5'400'000'000. The int64_t operand keeps the product here
    // from overflowing an int.
    EXPECT_EQ(events()->getStartTime(), kStart + int64_t{1'000'000} * 3600);
    EXPECT_EQ(active()->getState(), MiniEvent::kStateWaiting);
}

struct RoundCase {
    int round;
    int id;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << "round " << c.round; }

class MiniEventRoundTest : public MiniEventRotationTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(MiniEventRoundTest, TheRoundPicksTheEvent) {
    const RoundCase& c = GetParam();
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(MiniEventManager::getDataRootPath()));
    // The start is the current time, so the loaded event is running and the first step leaves the
    // round as it was in the file.
    ASSERT_TRUE(kavren::writeMsgPackFile(MiniEventManager::getInfoFilePath(), json{{"r", c.round}, {"t", kStart}}));
    startAt(10);
    EXPECT_EQ(events()->getRound(), c.round);
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->getId(), c.id);
    EXPECT_EQ(active()->getEventResRootPath(), "res/event/event" + std::to_string(c.id));
}

// Twenty events repeat, and negative rounds wrap upwards instead of giving a negative id: -1 picks
// 19. INT_MIN leaves a remainder of -8, so it picks 12.
INSTANTIATE_TEST_SUITE_P(Rounds, MiniEventRoundTest,
                         ::testing::Values(RoundCase{19, 19}, RoundCase{20, 0}, RoundCase{47, 7}, RoundCase{-1, 19},
                                           RoundCase{-20, 0}, RoundCase{INT_MIN, 12}),
                         [](const auto& info) {
                             // GoogleTest allows no minus sign in a test name. The value is
                             // widened before negation because -INT_MIN does not fit an int.
                             const int r = info.param.round;
                             return (r < 0 ? "minus" + std::to_string(-static_cast<int64_t>(r)) : std::to_string(r));
                         });

TEST_F(MiniEventRotationTest, TheLastRoundBeforeOverflowGoesOnToTheNextEvent) {
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(MiniEventManager::getDataRootPath()));
    ASSERT_TRUE(kavren::writeMsgPackFile(MiniEventManager::getInfoFilePath(), json{{"r", INT_MAX}, {"t", kStart}}));
    _intervalHours = 0;
    startAt(10);
    // 2147483647 % 20 is 7, so event 8 must follow. Adding one to the round as an int would
    // overflow; the checks ask for a round that is not negative and for the right event, not for
    // an exact number.
    ASSERT_EQ(active()->getId(), INT_MAX % 20);
    claimAll(active().get());
    events()->checkState();
    EXPECT_GE(events()->getRound(), 0);
    EXPECT_EQ(active()->getId(), INT_MAX % 20 + 1);
}

TEST_F(MiniEventRotationTest, AResetLeavesNoRotationAndNoProgressOnceTheQueueDrains) {
    startAt(10);
    auto event = active();
    event->addFoundCount(4);
    event->setGuideDialogShown();
    ASSERT_TRUE(dataFileExists());
    event->addFoundCount(2);  // still queued when the reset comes

    UserData::links().clearMiniEventData();
    EXPECT_EQ(events()->getRound(), 0);
    EXPECT_EQ(events()->getStartTime(), -1);
    // The manager has dropped this event, but the reset must also reach the object that others
    // still hold.
    EXPECT_EQ(event->getCollected(), 0);
    EXPECT_FALSE(event->isGuideShown());
    EXPECT_EQ(active(), nullptr) << "the rotation begins again at the next step";
    EXPECT_EQ(fileAfterWrites(MiniEventManager::getInfoFilePath()), (json{{"r", 0}, {"t", -1}}));
    EXPECT_FALSE(dataFileExists());
}

TEST_F(MiniEventRotationTest, AResetWithoutAHeldEventStillDeletesTheProgressOfAnEarlierRun) {
    startAt(10);
    active()->addFoundCount(4);
    ASSERT_TRUE(dataFileExists());
    // Next launch, at a level where no event is made before the reset.
    setLevel(3);
    // Without an active event there is no record to delete its own file, so the manager's
    // clearData has to do it.
    events()->setActiveEvent(nullptr);
    events()->clearData();
    EXPECT_FALSE(dataFileExists());
}

// Holds the IO queue until released, so that what is queued behind it is certainly pending.
class IOLatch {
public:
    IOLatch() {
        kavren::runInIOThread([this] {
            std::unique_lock lock(_mutex);
            // The predicate covers a release that comes before the wait begins, as well as
            // spurious wakeups.
            _cv.wait(lock, [this] { return _open; });
        });
    }
    // Opens the latch when a failed ASSERT leaves the test early, so that the IO queue isn't left
    // blocked.
    ~IOLatch() { release(); }
    void release() {
        std::lock_guard lock(_mutex);
        _open = true;
        _cv.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _open = false;
};

TEST_F(MiniEventRotationTest, AnEventMadeWhileTheOldProgressIsBeingDeletedStartsFromDefaults) {
    _intervalHours = 0;
    startAt(10);
    auto first = active();
    first->addFoundCount(7);
    first->onGameFinished();
    // Drains the queue while it still can: once the latch is in place, waiting for idle would
    // never return.
    ASSERT_TRUE(dataFileExists());

    IOLatch latch;
    first->addFoundCount(1);  // a write still waiting when the event ends
    setNowHours(72);
    events()->checkState();  // ends event 0 and makes event 1 at once
    auto next = active();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getId(), 1);
    // The old file, with 7 collected, is still on disk at this point, so the new event must not
    // load it.
    EXPECT_EQ(next->getCollected(), 0);
    EXPECT_EQ(next->getLevelsPlayed(), 0);
    // Asks FileUtils directly, because dataFileExists would wait on the held queue.
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(MiniEvent::getDataPath())) << "the deletion is still queued";
    latch.release();
    EXPECT_FALSE(dataFileExists()) << "the queued write did not bring the file back";

    // The deletion covers only what came before it; the new event's own saves must reach the file.
    next->addFoundCount(3);
    EXPECT_EQ(fileAfterWrites(MiniEvent::getDataPath())["c"], 3);
}

}  // namespace
