// Counting a number up on a label.
#include <string>
#include <vector>

#include "engine/actions/Tween.h"
#include "engine/label/Label.h"
#include "framework/layout/ElementTypes.h"
#include "framework/widget/ScoreController.h"
#include "tests/framework/widget/WidgetTestSupport.h"

namespace kavren {
namespace {

class ScoreControllerTest : public test::WidgetTest {
protected:
    // The label is already in the scene when the counter is created on it, so counts run with the
    // ticks. Tests that need a label outside the scene make their own.
    void SetUp() override {
        WidgetTest::SetUp();
        label = makeLabel();
        scene->addChild(label);
        counter = ScoreController::create(label);
        counter->onUpdate = [this](int value) { shown.push_back(value); };
    }

    engine::Label* label = nullptr;
    ScoreController* counter = nullptr;
    // Values passed to onUpdate, in order. Tests clear it before the count they want to look at.
    std::vector<int> shown;
};

TEST_F(ScoreControllerTest, DurationFollowsThePointsWithinTheBounds) {
    // The duration is points / 60 x secondsPer60, held between the two bounds. From 0 to 24 at 1
    // second it is 0.4. At 2 seconds it would be 0.8 and is cut to 0.6. From 100 to 112 it is 0.2,
    // which fits once the swapped bounds are put in order.
    struct Case {
        int from, to;
        float secondsPer60, minDuration, maxDuration;
        float duration;
    } cases[] = {
        {0, 10, 1, 0.2f, 0.6f, 0.2f},  // 10 / 60 is below the lower bound
        {0, 60, 1, 0.2f, 0.6f, 0.6f},
        {0, 24, 1, 0.2f, 0.6f, 0.4f},
        {0, 24, 2, 0.2f, 0.6f, 0.6f},
        {100, 112, 1, 0.6f, 0.2f, 0.2f},  // bounds given the wrong way round
        {0, 30, 1, 0.3f, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // Resets the start at once. Counting never goes down, so a score left over from the
        // previous case could block this one.
        counter->setScore(c.from);
        counter->secondsPer60 = c.secondsPer60;
        counter->minDuration = c.minDuration;
        counter->maxDuration = c.maxDuration;
        EXPECT_FLOAT_EQ(counter->increaseTo(c.to, engine::tween::linear), c.duration);
        // Just before the end it is still counting; at the end it shows the target.
        tick(c.duration - 1.0f / 30);
        EXPECT_LT(counter->getCurrent(), c.to);
        tick(2.0f / 30);
        EXPECT_EQ(counter->getCurrent(), c.to);
        EXPECT_FALSE(counter->isCounting());
    }
}

TEST_F(ScoreControllerTest, LinearCountRisesInWholeStepsToTheTarget) {
    // Rounding up gives 0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10 over the 12 frames. The value 5 comes
    // twice because 10 x 5 / 12 and 10 x 6 / 12 both round up to it, so repeated values are
    // reported too. No report follows once the target is shown.
    counter->increaseBy(10);
    tick(0.5f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 10);
    EXPECT_EQ(label->getString(), "10");
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]);
        EXPECT_LE(shown[i] - shown[i - 1], 1) << "steps of 10 points over 12 frames";
    }
    // The first frame shows the start; the 12th shows ceil(10 x 11 / 12), the target.
    EXPECT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown[1], 1);  // ceil(10 / 12)
}

TEST_F(ScoreControllerTest, EasingShapesTheCount) {
    // Equal bounds fix the duration at 0.5 s whatever the number of points, so 0.25 s is halfway.
    counter->minDuration = counter->maxDuration = 0.5f;
    counter->increaseTo(1000, engine::tween::quadIn);
    tick(0.25f);
    const int eased = counter->getCurrent();
    counter->setScore(0);
    counter->increaseTo(1000, engine::tween::linear);
    tick(0.25f);
    const int linear = counter->getCurrent();
    // Halfway, a linear count of 1000 is near 500 and a quadratic one near 0.5 x 0.5 x 1000 = 250.
    // Both lag a little because the first frame shows the start, hence the loose limits.
    EXPECT_GT(linear, 400);
    EXPECT_LT(eased, linear / 2 + 20);
    EXPECT_GT(eased, 0);
}

TEST_F(ScoreControllerTest, ANewCountStartsFromTheShownValue) {
    counter->increaseTo(60);
    tick(0.3f);
    const int midway = counter->getCurrent();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 60);
    shown.clear();
    counter->increaseBy(60);
    // The points are added to the pending target, 60 + 60 = 120, not to the value shown midway.
    // Points from an interrupted count are therefore not lost.
    EXPECT_EQ(counter->getTarget(), 120);
    tick(1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), midway);
    EXPECT_EQ(shown.back(), 120);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
}

TEST_F(ScoreControllerTest, CountingOnlyGoesUp) {
    counter->setScore(50);
    EXPECT_EQ(label->getString(), "50");
    // Drops what came before, so an empty list later means that the lower target reported nothing.
    shown.clear();
    counter->increaseTo(20);
    tick(1);
    EXPECT_EQ(label->getString(), "50");
    EXPECT_EQ(counter->getCurrent(), 50);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(counter->isCounting());
    // setScore shows any value at once, also a lower one.
    counter->setScore(7);
    EXPECT_EQ(label->getString(), "7");
}

TEST_F(ScoreControllerTest, NoDurationJumpsToTheTarget) {
    counter->minDuration = counter->maxDuration = 0;
    // With no time to count, the target is written and reported inside the call, before any tick.
    // The later tick must not report it again.
    EXPECT_EQ(counter->increaseTo(100), 0);
    EXPECT_EQ(label->getString(), "100");
    EXPECT_EQ(shown, std::vector<int>{100});
    EXPECT_FALSE(counter->isCounting());
    tick(0.1f);
    EXPECT_EQ(shown, std::vector<int>{100});

    // Negative bounds act like zero: 100 + 5 is shown at once.
    counter->minDuration = counter->maxDuration = -1;
    counter->increaseBy(5);
    EXPECT_EQ(label->getString(), "105");
}

TEST_F(ScoreControllerTest, FormatWritesTheText) {
    // The format takes the score as its one integer argument, as in printf. With "x%05d", 42 + 3
    // is written as x00045.
    counter->format = "%d pts";
    counter->setScore(42);
    EXPECT_EQ(label->getString(), "42 pts");
    counter->format = "x%05d";
    counter->increaseBy(3);
    tick(1);
    EXPECT_EQ(label->getString(), "x00045");
}

TEST_F(ScoreControllerTest, CountSetUpOutsideTheSceneRunsWhenItEnters) {
    engine::RefPtr<engine::Label> later = makeLabel();
    ScoreController* waiting = ScoreController::create(later.get());
    // The label is in no scene, so the count is stored but time does not move it. The full second
    // below leaves it at 0, and it starts when the label enters.
    waiting->increaseTo(10);
    tick(1);
    EXPECT_EQ(waiting->getCurrent(), 0);
    scene->addChild(later.get());
    tick(1);
    EXPECT_EQ(later->getString(), "10");

    // A label taken out of the scene mid-count picks the count up again when it comes back.
    waiting->increaseTo(60);
    tick(0.1f);
    const int shownBefore = waiting->getCurrent();
    // The reference in `later` keeps the label, and the counter with it, alive while it has no
    // parent.
    later->removeFromParent();
    tick(1);
    EXPECT_EQ(waiting->getCurrent(), shownBefore);
    scene->addChild(later.get());
    tick(1);
    EXPECT_EQ(later->getString(), "60");

    engine::RefPtr<engine::Label> preset = makeLabel();
    // setScore writes the text directly, so it needs neither a scene nor a tick.
    ScoreController::create(preset.get())->setScore(33);
    scene->addChild(preset.get());
    EXPECT_EQ(preset->getString(), "33");
}

TEST_F(ScoreControllerTest, WithoutALabelItStillCounts) {
    auto* holder = engine::Node::create();
    scene->addChild(holder);
    // The parent is a plain node with no text to write on, so onUpdate is the only outlet for the
    // values. In contrast, create refuses a null label.
    auto* bare = make<ScoreController>(holder);
    std::vector<int> values;
    bare->onUpdate = [&values](int v) { values.push_back(v); };
    bare->increaseTo(30);
    tick(1);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 30);
    EXPECT_EQ(ScoreController::create(nullptr), nullptr);
}

TEST_F(ScoreControllerTest, LayoutElementCountsOnItsLabel) {
    // Nesting the counter inside the Label element is what ties the two together; no attribute
    // names the label.
    ASSERT_NE(buildXml(R"(<Label id="score" text="0" fontSize="30"><ScoreController id="counter"/></Label>)"),
              nullptr);
    auto* scoreLabel = byId<engine::Label>("score");
    auto* layoutCounter = byId<ScoreController>("counter");
    ASSERT_NE(scoreLabel, nullptr);
    ASSERT_NE(layoutCounter, nullptr);
    layoutCounter->increaseTo(25);
    tick(1);
    EXPECT_EQ(scoreLabel->getString(), "25");
}

}  // namespace
}  // namespace kavren
