/*
 * Runs interval and instant actions on a node with a known start state and compares what they
 * leave behind with worked-out values. Tables hold a factory for the action and a reader that
 * turns one property of the node into a list of floats, so a single loop can check moves, colours
 * and visibility alike. The fixture resets the node before each test, and the table loops ask for
 * a fresh one per row. The remaining tests cover first-step timing, refused arguments, clones,
 * reverses, moves that overlap and subclasses written outside the engine.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace engine::test {
namespace {

using State = std::vector<float>;

// The readers share one signature, so a table can hold them as plain function pointers. Integer
// values are converted by hand because a braced list of floats rejects narrowing.
State positionOf(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
State scaleOf(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
// The braces make a list of one element; parentheses would take the number as the size of the
// vector.
State rotationOf(Node* n) { return {n->getRotation()}; }
State opacityOf(Node* n) { return {static_cast<float>(n->getOpacity())}; }
State colorOf(Node* n) { return {float(n->getColor().r), float(n->getColor().g), float(n->getColor().b)}; }
State sizeOf(Node* n) { return {n->getContentSize().width, n->getContentSize().height}; }
State visibilityOf(Node* n) { return {n->isVisible() ? 1.0f : 0.0f}; }

// The size check comes first because the loop indexes both lists. A failing ASSERT leaves only
// this helper, and the calling test goes on.
void expectState(const State& actual, const State& expected, const char* when) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << when << " [" << i << "]";
}

class IntervalActionTest : public ActionTest {
protected:
    // The base set-up has to come first, since setStartState writes to the `node` that the base
    // class supplies.
    void SetUp() override {
        ActionTest::SetUp();
        setStartState();
    }
    // A fresh node in the start state, for each case of a table.
    void freshNode() {
        // Removal can drop the last reference to the old node, so `node` is replaced before
        // anything uses it again.
        node->removeFromParent();
        node = Node::create();
        scene->addChild(node);
        setStartState();
    }
    // The values are chosen so that "to" and "by" actions give different results: from x = 10,
    // MoveTo 110 covers 100 units, and from scale 2, ScaleBy 3 ends at 6 where ScaleTo 3 would end
    // at 3. Changing a number here changes the expected values throughout the tests.
    void setStartState() {
        node->setPosition(10, 20);
        node->setScale(2);
        node->setRotation(30);
        node->setOpacity(100);
        node->setColor(Color3B::BLACK);
        node->setContentSize(Size(100, 50));
    }
};

struct Case {
    const char* name;
    // A factory and not a finished action, so the action is created only when its row runs.
    std::function<FiniteTimeAction*()> make;
    State (*read)(Node*);
    // Expected readings after 0.5 s and after 1 s. Instant actions have the same value in both, as
    // they are done in the first frame.
    State half, end;
};

TEST_F(IntervalActionTest, EachActionIsHalfWayAfterHalfItsTimeAndAtItsEndAfterAll) {
    // RotateTo 300 from 30 would be a turn of 270 degrees, so it goes -90 instead: -15 half way
    // and -60 at the end. FadeIn from 100 is at 177.5 half way, which is rounded to 178. The
    // Bezier points are two control points and then the end; at half time the offset is (3*P1 +
    // 3*P2 + P3) / 8 = (50, 75), which from (10, 20) gives (60, 95). BezierBy takes offsets from
    // the start, BezierTo absolute points.
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, {110, 220}); }, positionOf, {60, 120}, {110, 220}},
        {"MoveBy", [] { return MoveBy::create(1, {100, -20}); }, positionOf, {60, 10}, {110, 0}},
        {"ScaleTo uniform", [] { return ScaleTo::create(1, 4); }, scaleOf, {3, 3}, {4, 4}},
        {"ScaleTo x/y", [] { return ScaleTo::create(1, 3, 0); }, scaleOf, {2.5f, 1}, {3, 0}},
        {"ScaleBy uniform", [] { return ScaleBy::create(1, 3); }, scaleOf, {4, 4}, {6, 6}},
        {"ScaleBy x/y", [] { return ScaleBy::create(1, 0.5f, 3); }, scaleOf, {1.5f, 4}, {1, 6}},
        {"RotateTo", [] { return RotateTo::create(1, 90); }, rotationOf, {60}, {90}},
        {"RotateTo turns the short way", [] { return RotateTo::create(1, 300); }, rotationOf, {-15}, {-60}},
        {"RotateBy", [] { return RotateBy::create(1, 90); }, rotationOf, {75}, {120}},
        {"FadeIn", [] { return FadeIn::create(1); }, opacityOf, {178}, {255}},
        {"FadeOut", [] { return FadeOut::create(1); }, opacityOf, {50}, {0}},
        {"FadeTo", [] { return FadeTo::create(1, 200); }, opacityOf, {150}, {200}},
        {"TintTo", [] { return TintTo::create(1, 200, 100, 50); }, colorOf, {100, 50, 25}, {200, 100, 50}},
        {"ResizeTo", [] { return ResizeTo::create(1, Size(200, 150)); }, sizeOf, {150, 100}, {200, 150}},
        {"BezierBy", [] { return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}); }, positionOf, {60, 95}, {110, 20}},
        {"BezierTo", [] { return BezierTo::create(1, {{10, 120}, {110, 120}, {110, 20}}); }, positionOf, {60, 95}, {110, 20}},
        {"DelayTime", [] { return DelayTime::create(1); }, positionOf, {10, 20}, {10, 20}},
        {"Place", [] { return Place::create({5, 6}); }, positionOf, {5, 6}, {5, 6}},
        {"Hide", [] { return Hide::create(); }, visibilityOf, {0}, {0}},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); }, visibilityOf, {0}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshNode();
        node->runAction(c.make());
        frame(0.5f);
        expectState(c.read(node), c.half, "half way");
        // The second frame also shows that an instant action does not run twice: another
        // ToggleVisibility step would make the node visible again.
        frame(0.5f);
        expectState(c.read(node), c.end, "at the end");
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(IntervalActionTest, ShowMakesAHiddenNodeVisible) {
    // The start state is visible, so Show would prove nothing as a row of the table above.
    node->setVisible(false);
    node->runAction(Show::create());
    frame(0.1f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(IntervalActionTest, TheFirstStepGetsTheWholeFrameTime) {
    node->runAction(MoveBy::create(1, {100, 0}));
    frame(0.25f);
    // 10 + 0.25 * 100 = 35. An action that used its first step merely to start would still be at
    // 10.
    EXPECT_FLOAT_EQ(node->getPositionX(), 35);
}

TEST_F(IntervalActionTest, AZeroDurationActionEndsInItsFirstStep) {
    node->runAction(MoveBy::create(0, {5, 0}));
    // With no duration and no frame time, elapsed time over duration would be 0 / 0, yet the
    // action has to reach its end: 10 + 5 = 15.
    frame(0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, BadArgumentsGiveNoAction) {
    const float nan = std::nanf("");
    // A proper action, so that the repeat count of zero is the sole reason for its row to be
    // refused.
    auto* valid = MoveBy::create(1, {1, 1});
    // The common base pointer lets results of different classes share one table. The variadic
    // Sequence::create reads its list up to the closing nullptr, so nullptr alone means an empty
    // list.
    const std::pair<const char*, Action*> cases[] = {
        {"negative duration", MoveBy::create(-1, {1, 0})},
        {"NaN duration", MoveTo::create(nan, {1, 0})},
        {"negative scale duration", ScaleTo::create(-0.1f, 2)},
        {"NaN fade duration", FadeIn::create(nan)},
        {"negative delay", DelayTime::create(-1)},
        {"negative Bezier duration", BezierTo::create(-1, {})},
        {"empty function", CallFunc::create(nullptr)},
        {"empty sequence", Sequence::create(std::vector<FiniteTimeAction*>{})},
        {"sequence of only the closing nullptr", Sequence::create(nullptr)},
        {"empty spawn", Spawn::create(Vector<FiniteTimeAction*>{})},
        {"spawn of nulls", Spawn::create({nullptr, nullptr})},
        {"repeat of nothing", Repeat::create(nullptr, 3)},
        {"repeat zero times", Repeat::create(valid, 0)},
        {"repeat for ever of nothing", RepeatForever::create(nullptr)},
    };
    for (const auto& [name, action] : cases) EXPECT_EQ(action, nullptr) << name;
}

TEST_F(IntervalActionTest, ACloneRunsTheSameFromItsOwnStart) {
    auto* original = MoveBy::create(1, {100, 0});
    node->runAction(original);
    frame(0.5f);
    Node* other = Node::create();
    scene->addChild(other);
    // The clone is taken while the original is half done, but it carries no elapsed time: after
    // another 0.5 s the original has finished at 110 and the copy is half way from 0, at 50.
    other->runAction(original->clone());
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 110);
    EXPECT_FLOAT_EQ(other->getPositionX(), 50);
}

TEST_F(IntervalActionTest, ReversedActionsUndoTheOriginals) {
    struct Undo {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        State (*read)(Node*);
    };
    // Only relative actions appear here, because undoing needs no knowledge of the start. ScaleBy
    // is undone by the inverse factors: 2 * 4 = 8, then 8 / 4 = 2. The rounds of the Repeat last
    // 0.25 s and so end inside a 0.1 s step.
    const Undo cases[] = {
        {"MoveBy", [] { return MoveBy::create(1, {30, -40}); }, positionOf},
        {"ScaleBy", [] { return ScaleBy::create(1, 4, 0.5f); }, scaleOf},
        {"RotateBy", [] { return RotateBy::create(1, -75); }, rotationOf},
        {"BezierBy", [] { return BezierBy::create(1, {{0, 50}, {80, 60}, {100, 10}}); }, positionOf},
        {"Sequence", [] { return Sequence::create(MoveBy::create(1, {100, 0}), ScaleBy::create(1, 2), nullptr); }, positionOf},
        {"Spawn of unequal lengths", [] { return Spawn::create(MoveBy::create(1, {100, 0}), MoveBy::create(0.5f, {0, 50}), nullptr); }, positionOf},
        {"Repeat", [] { return Repeat::create(RotateBy::create(0.25f, 10), 3); }, rotationOf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshNode();
        State before = c.read(node);
        FiniteTimeAction* forward = c.make();
        FiniteTimeAction* back = forward->reverse();
        ASSERT_NE(back, nullptr);
        // A reverse of another length would shift whatever follows it in a sequence.
        EXPECT_FLOAT_EQ(back->getDuration(), forward->getDuration());
        node->runAction(Sequence::create(forward, back, nullptr));
        tick(forward->getDuration() * 2, 0.1f);
        expectState(c.read(node), before, "after forward and back");
    }
}

TEST_F(IntervalActionTest, ReversedBezierWalksTheSamePathBackwards) {
    BezierConfig path{{0, 100}, {100, 100}, {100, 0}};
    node->runAction(Sequence::create(BezierBy::create(1, path), BezierBy::create(1, path)->reverse(), nullptr));
    // The single long step must complete the first action, start the second from (110, 20) and
    // give it the remaining 0.5 s.
    frame(1.5f);  // half way back: the middle of the path again
    expectState(positionOf(node), {60, 95}, "half way back");
}

TEST_F(IntervalActionTest, ReverseWhereItHasNoMeaning) {
    EXPECT_EQ(MoveTo::create(1, {})->reverse(), nullptr);
    // The reverse would need the factor 1 / 0.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
    // One child without a reverse leaves the whole sequence without one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {}), MoveTo::create(1, {}), nullptr)->reverse(), nullptr);
    // The fades swap classes, although the opacity before the fade is not restored: FadeOut goes
    // to 0 whatever the start was.
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
}

TEST_F(IntervalActionTest, MovesSideBySideAddUp) {
    node->runAction(Spawn::create(MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 50}), nullptr));
    // Three moves now change one position, so each has to add its own share to the current value.
    // Writing start plus offset would wipe out what the others did.
    node->runAction(MoveBy::create(0.5f, {-10, -10}));
    frame(0.5f);
    expectState(positionOf(node), {10 + 50 - 10, 20 + 25 - 10}, "half way");
    node->setPosition(node->getPosition() + Vec2(1000, 0));  // the game moves it meanwhile
    frame(0.5f);
    expectState(positionOf(node), {1000 + 10 + 100 - 10, 20 + 50 - 10}, "at the end");
}

// A game-side instant and interval, as the game derives its own actions.
class CountingInstant : public ActionInstant {
public:
    // The counter belongs to the caller and must outlive the action and its clones.
    explicit CountingInstant(int* count) : _count(count) {}
    CountingInstant* clone() const override { return new CountingInstant(_count); }
    void step(float dt) override {
        ActionInstant::step(dt);
        // Counts steps, so an instant stepped more than once in a sequence shows up.
        ++*_count;
    }

private:
    int* _count;
};

class WidthTo : public ActionInterval {
public:
    WidthTo* clone() const override { return nullptr; }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        // The width is read when the action starts, not when it is built, since the target is not
        // known earlier.
        _start = target->getContentSize().width;
    }
    // From a width of 100 this gives 100 + 300 * 0.5 = 250 half way, and exactly 400 at t = 1.
    void update(float t) override { _target->setContentSize(Size(_start + (400 - _start) * t, 1)); }

private:
    float _start = 0;
};

TEST_F(IntervalActionTest, GameSubclassesOfBothBasesRunInsideASequence) {
    int count = 0;
    auto* instant = new CountingInstant(&count);
    // A plain `new` leaves one reference with its creator; autorelease hands it to the pool, so
    // the test deletes nothing itself.
    instant->autorelease();
    auto* width = new WidthTo;
    width->autorelease();
    // There is no create function to set the duration, so it has to be set before the action goes
    // into the sequence.
    ASSERT_TRUE(width->initWithDuration(1));
    node->runAction(Sequence::create(instant, width, nullptr));
    frame(0.5f);
    EXPECT_EQ(count, 1);
    // The instant takes no time, so the interval behind it gets the full 0.5 s of the same frame.
    EXPECT_FLOAT_EQ(node->getContentSize().width, 250);
    frame(0.5f);
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 400);
}

}  // namespace
}  // namespace engine::test
