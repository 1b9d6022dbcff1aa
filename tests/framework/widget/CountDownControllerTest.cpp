// The countdown on a label: shown at once and every refresh, finishing once at the end time.
#include <string>

#include "engine/label/Label.h"
#include "engine/platform/Clock.h"
#include "framework/widget/CountDownController.h"
#include "tests/framework/widget/WidgetTestSupport.h"

namespace kavren {
namespace {

// A fixed present in whole seconds makes end times and texts exact.
constexpr int64_t kNow = 1'700'000'000;

class CountDownControllerTest : public test::WidgetTest {
protected:
    // The base set-up comes first because it provides the scene. The clock is set before a
    // countdown exists, as setSecondsLeft works out its end time from it.
    void SetUp() override {
        WidgetTest::SetUp();
        engine::Clock::setEpoch(static_cast<double>(kNow));
        label = makeLabel();
        scene->addChild(label);
    }

    // A countdown on `parent` whose finishes are counted in `finished`.
    CountDownController* countdownOn(engine::Node* parent) {
        CountDownController* countdown = CountDownController::create(parent);
        // create gives null for a null parent, so the callback is attached behind a check.
        if (countdown) countdown->onFinish = [this] { ++finished; };
        return countdown;
    }

    engine::Label* label = nullptr;
    int finished = 0;
};

TEST_F(CountDownControllerTest, ShowsTheTimeLeftAtOnceAndEverySecond) {
    CountDownController* countdown = CountDownController::create(label);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getParent(), label);
    countdown->setSecondsLeft(90);
    // The seconds are stored as an absolute end time, and the text is derived from it: 90 left
    // reads 1m 30s.
    EXPECT_EQ(countdown->getEndTime(), kNow + 90);
    EXPECT_EQ(label->getString(), "1m 30s");
    tick(1);
    EXPECT_EQ(label->getString(), "1m 29s");
    tick(1);
    EXPECT_EQ(label->getString(), "1m 28s");
}

TEST_F(CountDownControllerTest, FormatterWritesTheText) {
    CountDownController* countdown = CountDownController::create(label);
    countdown->formatter = [](int left) { return "T-" + std::to_string(left); };
    countdown->setEndTime(kNow + 3600);
    EXPECT_EQ(label->getString(), "T-3600");
    tick(2);
    EXPECT_EQ(label->getString(), "T-3598");
}

// An end time that is already past or due does not finish inside setEndTime; the callback waits
// for the first refresh, one second later. That is why offsets -5 and 0 both finish after 1.
TEST_F(CountDownControllerTest, FinishesOnceAtTheFirstRefreshAtOrAfterTheEnd) {
    struct Case {
        int64_t endOffset;
        float finishesAfter;  // seconds of game time
    } cases[] = {{-5, 1}, {0, 1}, {2, 2}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endOffset);
        // tick moves the clock on, so the present is put back before the next case.
        engine::Clock::setEpoch(static_cast<double>(kNow));
        finished = 0;
        CountDownController* countdown = countdownOn(label);
        countdown->setEndTime(kNow + c.endOffset);
        // Stops half a second short to catch an early finish: for offset 3 it runs to 2.5, then to
        // 3.
        tick(c.finishesAfter - 0.5f);
        EXPECT_EQ(finished, 0);
        tick(0.5f);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(label->getString(), "0s");
        // Finishing drops the refresh schedule, so the 5 seconds that follow cannot call back
        // again.
        EXPECT_FALSE(countdown->isScheduled(CountDownController::kRefreshKey));
        tick(5);
        EXPECT_EQ(finished, 1);
        // All cases share the label, so the old countdown must go before the next one writes to
        // it.
        countdown->removeFromParent();
    }
}

TEST_F(CountDownControllerTest, ANewEndTimeRestartsAFinishedCountdown) {
    CountDownController* countdown = countdownOn(label);
    countdown->setSecondsLeft(1);
    tick(1);
    ASSERT_EQ(finished, 1);
    countdown->setSecondsLeft(2);
    EXPECT_EQ(label->getString(), "2s");
    tick(2);
    EXPECT_EQ(finished, 2);
}

TEST_F(CountDownControllerTest, RefreshIntervalSpacesTheUpdates) {
    CountDownController* countdown = CountDownController::create(label);
    countdown->setSecondsLeft(100);
    // A negative interval falls back to 1 second.
    countdown->setRefreshInterval(-1);
    EXPECT_EQ(countdown->getRefreshInterval(), 1);
    countdown->setRefreshInterval(5);
    EXPECT_EQ(countdown->getRefreshInterval(), 5);
    // At 4 seconds no refresh is due and the text is still that of 100 seconds; at 5 it jumps to
    // 95, which is 1m 35s.
    tick(4);
    EXPECT_EQ(label->getString(), "1m 40s");
    tick(1);
    EXPECT_EQ(label->getString(), "1m 35s");
}

TEST_F(CountDownControllerTest, LabelOutsideTheSceneShowsTheTextOnceItEnters) {
    // The label has no parent yet, so this reference keeps it alive across the tick.
    engine::RefPtr<engine::Label> later = makeLabel();
    CountDownController* countdown = CountDownController::create(later.get());
    countdown->setSecondsLeft(61);
    EXPECT_EQ(later->getString(), "");
    tick(1);
    scene->addChild(later.get());
    EXPECT_EQ(later->getString(), "1m 0s");  // one second went by before it entered
}

TEST_F(CountDownControllerTest, ParentThatIsNoLabelStillFinishes) {
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    // With no label to write to, the countdown still runs and calls back.
    countdownOn(holder)->setSecondsLeft(2);
    tick(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(CountDownController::create(nullptr), nullptr);
}

}  // namespace
}  // namespace kavren
