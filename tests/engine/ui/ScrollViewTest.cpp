/*
 * Drives a scroll view in a running scene with touches and clock ticks, then checks where its
 * inner container stands and which events it sent. The fixture places the view, and a listener
 * collects event names in a shared list that takeEvents empties, so a check sees what came since
 * the last take. The parameterised suites derive from that fixture and draw jumps, timed scrolls,
 * drag directions, bounce settings and drags from a button out of tables. Movement over time shows
 * up after a tick, so a timed test sets the view up, touches or calls it, lets time pass and then
 * compares positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/ScrollTestSupport.h"

namespace engine::test {
namespace {

using Direction = ui::ScrollView::Direction;

// A 400 x 300 view with its lower-left corner at (100, 200): it covers x 100..500, y 200..500.
const Size kView{400, 300};
const Vec2 kOrigin{100, 200};
// The middle of the view: 100 + 400 / 2 and 200 + 300 / 2. A vertical drag from here can go 150
// either way before the finger leaves the view.
const Vec2 kInView{300, 350};
// A 400 x 1000 inner container: at the top its position is (0, -700), at the bottom (0, 0).
const Size kTall{400, 1000};
// View height less content height, 300 - 1000. It has to change together with kView and kTall.
constexpr float kTop = -700;

// Base of the suites below. Positions are those of the inner container within the view, so a
// growing y means the content moves up and the view shows more of its lower part.
class ScrollViewTest : public ScrollTest {
protected:
    // With the default size the view starts at its top, y = -700. The listener goes on last, so an
    // event sent while the view is being set up is not in the list a test compares.
    ui::ScrollView* makeView(Direction direction = Direction::VERTICAL, const Size& inner = kTall) {
        auto* view = place(ui::ScrollView::create(), kView, kOrigin);
        view->setDirection(direction);
        view->setInnerContainerSize(inner);
        recordEvents(view);
        return view;
    }

    float innerY(ui::ScrollView* view) const { return view->getInnerContainerPosition().y; }

    // The finger goes down at `from` and moves to `to` in 10 frames, and stays down.
    void pressAndMove(const Vec2& from, const Vec2& to) {
        // For tests that must look or wait between the last move and the release; the caller sends
        // touchEnd itself.
        touchBegin(from);
        // Counting from 1 to 10 makes the last factor exactly 1, so the finger ends on `to`. A
        // tick after each move gives the drag a speed: 150 units are 15 a frame, or 900 a second.
        for (int i = 1; i <= 10; ++i) {
            touchMove(from + (to - from) * (static_cast<float>(i) / 10));
            tick(1.0f / 60);
        }
    }
};

TEST_F(ScrollViewTest, TheInnerContainerIsNeverSmallerThanTheViewAndKeepsItsTop) {
    // Built without makeView, because the first checks need the view before an inner size is set.
    auto* view = place(ui::ScrollView::create(), kView, kOrigin);
    EXPECT_EQ(view->getInnerContainerSize(), kView);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2::ZERO);

    view->setInnerContainerSize(kTall);
    EXPECT_EQ(view->getInnerContainerSize(), kTall);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, kTop)) << "a taller content shows its top";

    // The lower bound follows the view height: 500 - 1000 = -500. Had y stayed at -700, the
    // content would end 200 below the view's upper edge.
    view->setContentSize({400, 500});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -500)) << "a taller view still shows the top";

    // Width and height are each raised to the view's own, 100 to 400 and 100 to 500. Nothing is
    // left to scroll, so the position is zero.
    view->setInnerContainerSize({100, 100});
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 500));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2::ZERO);
}

TEST_F(ScrollViewTest, ChildrenOfEveryAddFormLiveInTheInnerContainer) {
    auto* view = makeView();
    Node* plain = Node::create();
    Node* zOrdered = Node::create();
    Node* tagged = Node::create();
    Node* named = Node::create();
    view->addChild(plain);
    view->addChild(zOrdered, 3);
    view->addChild(tagged, 0, 42);
    view->addChild(named, 0, "named");

    for (Node* child : {plain, zOrdered, tagged, named}) EXPECT_EQ(child->getParent(), view->getInnerContainer());
    // The inner container is not counted, although it is the view's own child: the child getters
    // answer for the container's children.
    EXPECT_EQ(view->getChildrenCount(), 4u);
    // Its z order of 3 puts it behind the ones added at 0 in the list, though it was added second.
    EXPECT_EQ(view->getChildren().back(), zOrdered);
    EXPECT_EQ(view->getChildByTag(42), tagged);
    EXPECT_EQ(view->getChildByName("named"), named);

    view->removeChildByTag(42);
    EXPECT_EQ(tagged->getParent(), nullptr);
    view->removeAllChildren();
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_EQ(view->getInnerContainer()->getParent(), view) << "the container itself stays";
}

// One way to jump, held as a function so that calls with different arguments fit in one table, and
// the container position it must give.
struct JumpCase {
    const char* description;
    std::function<void(ui::ScrollView*)> jump;
    Vec2 expected;
};
// googletest finds this overload through the parameter's namespace and prints the description when
// a case fails, in place of the raw bytes of the struct.
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.description; }

class JumpTest : public ScrollViewTest, public ::testing::WithParamInterface<JumpCase> {};

// A 1000 x 1000 content seen from its centre, (-300, -350).
TEST_P(JumpTest, LandsAtOnceWithinTheBounds) {
    // The container may move over x from 400 - 1000 = -600 to 0 and over y from -700 to 0.
    auto* view = makeView(Direction::BOTH, {1000, 1000});
    // Starting in the centre shows that a jump along one axis leaves the other alone: "top" must
    // keep x at -300, "left" must keep y at -350.
    view->setInnerContainerPosition({-300, -350});
    GetParam().jump(view);
    // Compared without a tick, since a jump has to be complete when the call returns.
    EXPECT_EQ(view->getInnerContainerPosition(), GetParam().expected);
    EXPECT_FALSE(view->isAutoScrolling());
}

// Percentages count from the top and from the left. 25 % down is -700 + 0.25 * 700 = -525, and 25
// % right is -0.25 * 600 = -150. Values outside 0 to 100 are held to the nearer edge, so 150 %
// down gives y = 0 and -50 % right gives x = 0.
INSTANTIATE_TEST_SUITE_P(
    ScrollView, JumpTest,
    ::testing::Values(JumpCase{"top", [](ui::ScrollView* v) { v->jumpToTop(); }, {-300, -700}},
                      JumpCase{"bottom", [](ui::ScrollView* v) { v->jumpToBottom(); }, {-300, 0}},
                      JumpCase{"left", [](ui::ScrollView* v) { v->jumpToLeft(); }, {0, -350}},
                      JumpCase{"right", [](ui::ScrollView* v) { v->jumpToRight(); }, {-600, -350}},
                      JumpCase{"top left", [](ui::ScrollView* v) { v->jumpToTopLeft(); }, {0, -700}},
                      JumpCase{"top right", [](ui::ScrollView* v) { v->jumpToTopRight(); }, {-600, -700}},
                      JumpCase{"bottom left", [](ui::ScrollView* v) { v->jumpToBottomLeft(); }, {0, 0}},
                      JumpCase{"bottom right", [](ui::ScrollView* v) { v->jumpToBottomRight(); }, {-600, 0}},
                      JumpCase{"25 % down", [](ui::ScrollView* v) { v->jumpToPercentVertical(25); }, {-300, -525}},
                      JumpCase{"25 % right", [](ui::ScrollView* v) { v->jumpToPercentHorizontal(25); }, {-150, -350}},
                      JumpCase{"both 100 % right, 0 % down",
                               [](ui::ScrollView* v) { v->jumpToPercentBothDirection({100, 0}); }, {-600, -700}},
                      JumpCase{"150 % down holds at the bottom",
                               [](ui::ScrollView* v) { v->jumpToPercentVertical(150); }, {-300, 0}},
                      JumpCase{"-50 % right holds at the left",
                               [](ui::ScrollView* v) { v->jumpToPercentHorizontal(-50); }, {0, -350}}));

struct AutoScrollCase {
    const char* description;
    std::function<void(ui::ScrollView*)> scroll;  // over 1 s, from the top
    float halfway;                                // y after 0.5 s
    float end;
};
void PrintTo(const AutoScrollCase& c, std::ostream* os) { *os << c.description; }

class AutoScrollTest : public ScrollViewTest, public ::testing::WithParamInterface<AutoScrollCase> {};

// Checks a timed scroll at three moments: before a tick, halfway, and after its second has run
// out.
TEST_P(AutoScrollTest, MovesOverTicksAndStopsAtItsDestination) {
    auto* view = makeView();
    // With bounce on, a pull may take the content past an edge, yet each position seen during
    // these scrolls must stay within -700 to 0.
    view->setBounceEnabled(true);
    std::vector<float> seen;
    // The single "autoscroll ended" expected below holds only if this listener takes the place of
    // the one from makeView, which would add the same line again.
    view->addEventListener([&](Ref*, ui::ScrollView::EventType type) {
        if (type == ui::ScrollView::EventType::CONTAINER_MOVED) seen.push_back(innerY(view));
        if (type == ui::ScrollView::EventType::AUTOSCROLL_ENDED) events.push_back("autoscroll ended");
    });
    GetParam().scroll(view);
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_EQ(innerY(view), kTop) << "nothing moves before a tick";

    tick(0.5f);
    EXPECT_NEAR(innerY(view), GetParam().halfway, 1.0f);
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_TRUE(takeEvents().empty());

    // Brings the total to 1.1 s, past the duration of 1 s, so the last step has to stop at the
    // destination and not run on by the extra 0.1 s.
    tick(0.6f);
    EXPECT_FLOAT_EQ(innerY(view), GetParam().end);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(takeEvents(), Lines{"autoscroll ended"});
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(seen.empty());
    for (float y : seen) {
        EXPECT_GE(y, kTop);
        EXPECT_LE(y, 0.0f);
    }
    tick(1.0f);
    EXPECT_FLOAT_EQ(innerY(view), GetParam().end) << "it stays";
}

// Halfway values start from -700. Evenly to the bottom gives -700 + 350 = -350, attenuated -700 +
// 0.75 * 700 = -175. 50 % ends at -350 and is at -525 midway; a delta of 200 ends at -500 by way
// of -600. The destination of 400 is cut to 0 before the easing, hence -175 again; easing towards
// 400 itself would give 125.
INSTANTIATE_TEST_SUITE_P(
    ScrollView, AutoScrollTest,
    ::testing::Values(
        // Attenuated: an ease-out covers three quarters of the way in half the time.
        AutoScrollCase{"attenuated to the bottom", [](ui::ScrollView* v) { v->scrollToBottom(1, true); }, -175, 0},
        AutoScrollCase{"evenly to the bottom", [](ui::ScrollView* v) { v->scrollToBottom(1, false); }, -350, 0},
        AutoScrollCase{"evenly to 50 %", [](ui::ScrollView* v) { v->scrollToPercentVertical(50, 1, false); }, -525, -350},
        AutoScrollCase{"a destination beyond the bottom is held to it",
                       [](ui::ScrollView* v) { v->startAutoScrollToDestination({0, 400}, 1, true); }, -175, 0},
        AutoScrollCase{"by a delta", [](ui::ScrollView* v) { v->startAutoScroll({0, 200}, 1, false); }, -600, -500}));

TEST_F(ScrollViewTest, AJumpEndsAnAutomaticScroll) {
    auto* view = makeView();
    view->scrollToBottom(1, true);
    tick(0.2f);
    // Comes 0.2 s into a scroll of 1 s. If the scroll were still alive, the tick below would carry
    // the content on to the bottom.
    view->jumpToTop();
    tick(1.0f);
    EXPECT_EQ(innerY(view), kTop);
    EXPECT_FALSE(view->isAutoScrolling());
}

struct DirectionCase {
    Direction direction;
    Vec2 moved;  // by a drag of (60, 100)
};
// The direction is printed as its number.
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << "direction " << static_cast<int>(c.direction); }

class DragDirectionTest : public ScrollViewTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(DragDirectionTest, TheContentFollowsTheFingerAlongTheDirection) {
    auto* view = makeView(GetParam().direction, {1000, 1000});
    // Without inertia the release adds nothing, so the distance measured is that of the drag
    // alone.
    view->setInertiaScrollEnabled(false);
    // The centre leaves room on both axes: a drag of (60, 100) ends at most at (-240, -250), where
    // no edge can shorten it.
    const Vec2 start{-300, -350};
    view->setInnerContainerPosition(start);
    drag(kInView, kInView + Vec2(60, 100));
    const Vec2 moved = view->getInnerContainerPosition() - start;
    EXPECT_NEAR(moved.x, GetParam().moved.x, 0.01f);
    EXPECT_NEAR(moved.y, GetParam().moved.y, 0.01f);
    tick(1.0f);
    EXPECT_EQ(view->getInnerContainerPosition() - start, moved) << "no motion after the release";
}

INSTANTIATE_TEST_SUITE_P(ScrollView, DragDirectionTest,
                         ::testing::Values(DirectionCase{Direction::VERTICAL, {0, 100}},
                                           DirectionCase{Direction::HORIZONTAL, {60, 0}},
                                           DirectionCase{Direction::BOTH, {60, 100}},
                                           DirectionCase{Direction::NONE, {0, 0}}));

// One setting of the bounce switch, with the position while the content is pulled out and the
// events of the whole gesture.
struct BounceCase {
    bool bounce;
    float afterDrag;  // y once the finger, at the top, pulled the content 200 down
    Lines events;
};
void PrintTo(const BounceCase& c, std::ostream* os) { *os << (c.bounce ? "bounce" : "no bounce"); }

class BounceTest : public ScrollViewTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, APullPastTheTopSpringsBackOverTicks) {
    auto* view = makeView();
    view->setBounceEnabled(GetParam().bounce);
    // The content is already at its top, so the whole 200 goes past the edge. With bounce y
    // becomes -700 - 200 / 2 = -800; without it y stays at -700.
    drag({300, 450}, {300, 250});
    EXPECT_FLOAT_EQ(innerY(view), GetParam().afterDrag);

    if (GetParam().bounce) {
        tick(0.1f);
        EXPECT_GT(innerY(view), GetParam().afterDrag);
        EXPECT_LT(innerY(view), kTop) << "on its way back, not there at once";
    }
    // After this 0.6 s have passed since the release, by which time the spring back must be over.
    tick(0.5f);
    EXPECT_FLOAT_EQ(innerY(view), kTop);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(takeEvents(), GetParam().events);
}

// With bounce, "ended" comes after the spring back has finished; without it, "ended" directly
// follows "began".
INSTANTIATE_TEST_SUITE_P(
    ScrollView, BounceTest,
    ::testing::Values(
        // Past the edge the content moves at half the finger's speed.
        BounceCase{true, kTop - 100, {"began", "bounce top", "autoscroll ended", "ended"}},
        BounceCase{false, kTop, {"began", "ended"}}));

TEST_F(ScrollViewTest, AFlickKeepsScrollingAndSlowsDown) {
    auto* view = makeView();
    drag(kInView, kInView + Vec2(0, 150));  // 150 units in 10 frames: 900 units a second
    EXPECT_FLOAT_EQ(innerY(view), kTop + 150);
    // "ended" is still missing although the finger is up, because the view goes on moving by
    // inertia.
    EXPECT_EQ(takeEvents(), Lines{"began"});

    // Distances covered in single frames, taken as differences between successive positions.
    std::vector<float> steps;
    float last = innerY(view);
    for (int i = 0; i < 10; ++i) {
        tick(1.0f / 60);
        steps.push_back(innerY(view) - last);
        last = innerY(view);
    }
    // Needed beside the order check, since ten steps of zero would also count as sorted.
    EXPECT_GT(steps.front(), 0.0f);
    // Read from the back the steps must not fall, which means that no frame moves farther than the
    // one before it.
    EXPECT_TRUE(std::is_sorted(steps.rbegin(), steps.rend())) << "each frame moves less than the one before";

    tick(2.0f);
    const float rest = innerY(view);
    // The throw has to add more than 100 to the drag, so the view rests above -450, and it may not
    // pass the bottom edge at 0.
    EXPECT_GT(rest, kTop + 150 + 100);
    EXPECT_LE(rest, 0.0f);
    EXPECT_EQ(takeEvents(), (Lines{"autoscroll ended", "ended"}));
    tick(1.0f);
    EXPECT_EQ(innerY(view), rest);
}

// The same movement as the flick, 150 units at 900 a second, but with a pause of 0.2 s before the
// release. The content stays at -550 and no "autoscroll ended" appears, as no automatic scroll was
// started.
TEST_F(ScrollViewTest, AFingerThatRestedBeforeLiftingThrowsNothing) {
    auto* view = makeView();
    pressAndMove(kInView, kInView + Vec2(0, 150));
    tick(0.2f);
    touchEnd(kInView + Vec2(0, 150));
    tick(1.0f);
    EXPECT_FLOAT_EQ(innerY(view), kTop + 150);
    EXPECT_EQ(takeEvents(), (Lines{"began", "ended"}));
}

// The parameter says whether bounce is on.
class FlickAtAnEdgeTest : public ScrollViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FlickAtAnEdgeTest, SettlesOnTheEdgeAndOvershootsOnlyWithBounce) {
    const bool bounce = GetParam();
    auto* view = makeView();
    view->setBounceEnabled(bounce);
    view->setInnerContainerPosition({0, -100});
    // Starts at the position set above and then keeps the largest y seen at an event, which shows
    // an overshoot even after the view has settled back.
    float highest = -100;
    view->addEventListener([&](Ref*, ui::ScrollView::EventType) { highest = std::max(highest, innerY(view)); });
    // The drag itself ends at -100 + 90 = -10, short of the edge, so it is the inertia that has to
    // cross the last 10.
    drag(kInView, kInView + Vec2(0, 90));  // 540 units a second towards the bottom edge
    tick(2.0f);
    EXPECT_FLOAT_EQ(innerY(view), 0.0f);
    if (bounce)
        EXPECT_GT(highest, 0.0f);
    else
        EXPECT_EQ(highest, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(ScrollView, FlickAtAnEdgeTest, ::testing::Bool());

TEST_F(ScrollViewTest, ADragToTheEndReportsTheEdgeOnce) {
    auto* view = makeView();
    // Each of the 10 moves is 80 long: the ninth reaches the edge, 720 against 700, and the tenth
    // pushes on against it without a second "to bottom". The finger also ends above the view and
    // still drags it.
    drag({300, 210}, {300, 1010});  // farther than the 700 there are
    EXPECT_EQ(innerY(view), 0.0f);
    tick(1.0f);
    EXPECT_EQ(takeEvents(), (Lines{"began", "to bottom", "ended"}));
}

// One finger movement that starts on a button, and which of the two, button or view, must respond
// to it.
struct ChildDragCase {
    const char* description;
    float distance;  // the finger moves this far up from the button's centre
    bool clicks;
    bool scrolls;
};
void PrintTo(const ChildDragCase& c, std::ostream* os) { *os << c.description; }

class ChildDragTest : public ScrollViewTest, public ::testing::WithParamInterface<ChildDragCase> {};

TEST_P(ChildDragTest, ADragFromAButtonScrollsInsteadOfClicking) {
    auto* view = makeView();
    // Keeps a throw after the release out of the final position, which is compared with the
    // finger's distance.
    view->setInertiaScrollEnabled(false);
    // At the top the inner point (200, 850) is the scene point (300, 350).
    auto* button = addWidget(view, "button", {200, 100}, {200, 850});
    // Drops whatever was logged so far, so the log taken at the end covers the gesture alone.
    takeLog();
    const Vec2 to = kInView + Vec2(0, GetParam().distance);
    pressAndMove(kInView, to);
    EXPECT_EQ(button->isHighlighted(), GetParam().clicks) << "a scrolling view takes the pressed look away";
    touchEnd(to);
    tick(0.5f);
    const Lines log = takeLog();
    // Looks for the click line only, since the other touch lines differ between a tap and a drag.
    const bool clicked = std::find(log.begin(), log.end(), "button click") != log.end();
    EXPECT_EQ(clicked, GetParam().clicks);
    if (GetParam().scrolls) {
        // Part of the movement may be used up before the view takes the touch over from the
        // button, so the content may trail the finger by less than twice the cancel distance, but
        // never run ahead. A drag of 100 ends at -600 at the most.
        EXPECT_GT(innerY(view), kTop + GetParam().distance - 2 * ui::ScrollView::kDefaultChildFocusCancelOffset);
        EXPECT_LE(innerY(view), kTop + GetParam().distance);
    } else {
        EXPECT_EQ(innerY(view), kTop);
    }
}

INSTANTIATE_TEST_SUITE_P(ScrollView, ChildDragTest,
                         ::testing::Values(ChildDragCase{"a tap", 0, true, false},
                                           ChildDragCase{"a wobble within the cancel distance", 3, true, false},
                                           ChildDragCase{"a drag", 100, false, true}));

TEST_F(ScrollViewTest, AButtonRemovedInTheMiddleOfADragLeavesTheViewDraggable) {
    auto* view = makeView();
    view->setInertiaScrollEnabled(false);
    auto* button = addWidget(view, "button", {200, 100}, {200, 850});
    touchBegin(kInView);
    touchMove(kInView + Vec2(0, 20));
    // The release that follows belongs to a touch whose button is gone. The view must still finish
    // that gesture, or the next drag would not move it by its full 50.
    button->removeFromParent();  // as a recycling table drops a cell
    touchEnd(kInView + Vec2(0, 20));
    // Read here because the first drag may already have moved the content by some amount.
    const float before = innerY(view);
    drag(kInView, kInView + Vec2(0, 50));
    EXPECT_FLOAT_EQ(innerY(view), before + 50);
}

// A view that follows every move of its container, as the framework's tables and pages do.
class TrackingScrollView : public ui::ScrollView {
public:
    // Sum of the deltas passed to the hook, to be compared with the distance the container really
    // covered.
    Vec2 total;
    int moves = 0;

protected:
    // Notes the move and passes it on; without the call to the base class the container would stay
    // where it is.
    void moveInnerContainer(const Vec2& delta, bool canStartBounceBack) override {
        total += delta;
        ++moves;
        ScrollView::moveInnerContainer(delta, canStartBounceBack);
    }
};

TEST_F(ScrollViewTest, EveryMoveGoesThroughTheOverridableHook) {
    // createView gives a pointer to the subclass, which the test needs to read total and moves.
    auto* view = place(createView<TrackingScrollView>(), kView, kOrigin);
    view->setInnerContainerSize(kTall);
    const Vec2 start = view->getInnerContainerPosition();
    view->jumpToBottom();
    const int afterJump = view->moves;
    drag(kInView, kInView + Vec2(0, -120));
    const int afterDrag = view->moves;
    view->scrollToPercentVertical(30, 0.5f, true);
    tick(1.0f);
    // One call for the jump also means that placing and sizing the view did not go through the
    // hook.
    EXPECT_EQ(afterJump, 1);
    EXPECT_GT(afterDrag, afterJump);
    EXPECT_GT(view->moves, afterDrag);
    // Jump, drag and timed scroll together must add up to the net way, -490 + 700 = 210. A move
    // that went past the hook, or a delta passed on before it was cut at an edge, would break the
    // sum.
    EXPECT_NEAR(view->total.y, view->getInnerContainerPosition().y - start.y, 0.01f);
    // 30 % down is -700 + 0.3 * 700 = -490.
    EXPECT_NEAR(view->getInnerContainerPosition().y, -490, 0.01f);
}

}  // namespace
}  // namespace engine::test
