/*
 * Sends touches into a scene of named widgets and compares the log that their hooks and listeners
 * write, line by line and in order. addWidget places a widget that logs under its name, the touch
 * helpers play the finger, and takeLog hands over the lines and empties the log, which is why some
 * tests call it just to drop what the setup wrote. A widget added later to the same parent lies in
 * front of the earlier ones, so the tests with a "below" widget show whether a touch was claimed
 * or passed on.
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/WidgetTestSupport.h"

namespace engine::test {
namespace {

// A 100 x 50 button centred at (200, 300): it covers x 150..250, y 275..325.
const Size kSize{100, 50};
const Vec2 kCentre{200, 300};
// Off the centre on purpose: a move from here to kCentre is a real movement that stays within the
// button.
const Vec2 kInside{220, 310};
const Vec2 kOutside{400, 300};

// One event of a finger's path, with its point in scene coordinates.
struct Step {
    enum Phase { BEGIN, MOVE, END, CANCEL } phase;
    Vec2 point;
};

// A finger's whole path and the complete log it must leave; an empty list means that the button
// never took the touch.
struct GestureCase {
    const char* description;
    std::vector<Step> steps;
    Lines expected;
};
// Names the case in googletest's failure message.
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.description; }

class GestureTest : public WidgetTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTest, HooksAndListenersFollowTheFinger) {
    addWidget(scene, "b", kSize, kCentre);
    for (const Step& s : GetParam().steps) {
        switch (s.phase) {
            case Step::BEGIN: touchBegin(s.point); break;
            case Step::MOVE: touchMove(s.point); break;
            case Step::END: touchEnd(s.point); break;
            case Step::CANCEL: touchCancel(s.point); break;
        }
    }
    EXPECT_EQ(takeLog(), GetParam().expected);
}

// The look changes before the listener is told, so "pressed" precedes "touch began" and "normal"
// precedes "touch ended", and a click comes last. The corner (150, 275) still counts as inside.
// Where the finger is at the release decides between ended and canceled, and a touch that began
// outside is not picked up on its way in. The descriptions become test names, so they must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Widget, GestureTest,
    ::testing::Values(
        GestureCase{"tap_inside",
                    {{Step::BEGIN, kInside}, {Step::END, kInside}},
                    {"b pressed", "b touch began", "b normal", "b touch ended", "b click"}},
        GestureCase{"tap_outside", {{Step::BEGIN, kOutside}, {Step::END, kOutside}}, {}},
        GestureCase{"tap_on_the_edge", {{Step::BEGIN, {150, 275}}, {Step::END, {150, 275}}},
                    {"b pressed", "b touch began", "b normal", "b touch ended", "b click"}},
        GestureCase{"move_out_and_end_outside",
                    {{Step::BEGIN, kInside}, {Step::MOVE, kOutside}, {Step::END, kOutside}},
                    {"b pressed", "b touch began", "b normal", "b touch moved", "b touch canceled"}},
        GestureCase{"move_out_and_back_in",
                    {{Step::BEGIN, kInside}, {Step::MOVE, kOutside}, {Step::MOVE, kCentre}, {Step::END, kCentre}},
                    {"b pressed", "b touch began", "b normal", "b touch moved", "b pressed", "b touch moved",
                     "b normal", "b touch ended", "b click"}},
        GestureCase{"move_within",
                    {{Step::BEGIN, kInside}, {Step::MOVE, kCentre}, {Step::END, kCentre}},
                    {"b pressed", "b touch began", "b touch moved", "b normal", "b touch ended", "b click"}},
        GestureCase{"end_outside_without_a_move",
                    {{Step::BEGIN, kInside}, {Step::END, kOutside}},
                    {"b pressed", "b touch began", "b normal", "b touch canceled"}},
        GestureCase{"cancelled_by_the_system",
                    {{Step::BEGIN, kInside}, {Step::CANCEL, kInside}},
                    {"b pressed", "b touch began", "b normal", "b touch canceled"}},
        GestureCase{"began_outside_moved_in",
                    {{Step::BEGIN, kOutside}, {Step::MOVE, kInside}, {Step::END, kInside}},
                    {}}),
    [](const auto& info) { return std::string(info.param.description); });

// The highlight goes as soon as the finger leaves the button, not at the release.
TEST_F(WidgetTest, HighlightFollowsTheFingerWhileTheTouchIsClaimed) {
    auto* b = addWidget(scene, "b", kSize, kCentre);
    touchBegin(kInside);
    EXPECT_TRUE(b->isHighlighted());
    touchMove(kOutside);
    EXPECT_FALSE(b->isHighlighted());
    touchEnd(kOutside);
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(WidgetTest, ADisabledWidgetShowsItsDisabledLookAndLetsTouchesThrough) {
    // Same size and place as the button in front, so it receives exactly the taps that one does
    // not claim.
    auto* below = addWidget(scene, "below", kSize, kCentre);
    auto* b = addWidget(scene, "b", kSize, kCentre);
    b->setEnabled(false);
    EXPECT_EQ(takeLog(), (Lines{"b disabled"}));
    tap(kInside);
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(takeLog(), (Lines{"below pressed", "below touch began", "below normal", "below touch ended", "below click"}));

    b->setEnabled(true);
    EXPECT_EQ(takeLog(), (Lines{"b normal"}));
    tap(kInside);
    EXPECT_EQ(takeLog(), (Lines{"b pressed", "b touch began", "b normal", "b touch ended", "b click"}));
    (void)below;
}

TEST_F(WidgetTest, DisablingDuringATouchGivesNoClick) {
    auto* b = addWidget(scene, "b", kSize, kCentre);
    touchBegin(kInside);
    // The disabled look replaces the pressed one at once. The release then reports a cancel
    // although the finger is still inside, and no "normal" line follows, because the widget stays
    // disabled.
    b->setEnabled(false);
    touchEnd(kInside);
    EXPECT_EQ(takeLog(), (Lines{"b pressed", "b touch began", "b disabled", "b touch canceled"}));
}

// Ways a widget stands where it cannot be touched; the node below then gets the tap.
struct HiddenCase {
    const char* description;
    // Gets both nodes, so that a case can act on the widget itself or on its parent.
    std::function<void(Node* parent, ui::Widget* widget)> hide;
};
void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.description; }

class UntouchableTest : public WidgetTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(UntouchableTest, TheTouchGoesToTheWidgetBelow) {
    addWidget(scene, "below", kSize, kCentre);
    // 800 x 800 around (400, 400) puts the parent's lower-left corner at the scene's origin, so
    // kCentre means the same point in both and the button lies exactly over "below".
    auto* parent = addWidget(scene, "parent", {800, 800}, {400, 400});
    // Otherwise the parent itself could take the tap that is meant to reach "below".
    parent->setTouchEnabled(false);
    auto* b = addWidget(parent, "b", kSize, kCentre);
    GetParam().hide(parent, b);
    // Hiding may write lines of its own, such as a disabled look, which do not belong to the tap.
    takeLog();
    tap(kInside);
    EXPECT_EQ(takeLog(), (Lines{"below pressed", "below touch began", "below normal", "below touch ended", "below click"}));
}

// Two of the cases change the parent alone, so being touchable depends on the ancestors too. The
// cast back to a widget holds because the test passes a parent that addWidget made.
INSTANTIATE_TEST_SUITE_P(
    Widget, UntouchableTest,
    ::testing::Values(HiddenCase{"invisible", [](Node*, ui::Widget* w) { w->setVisible(false); }},
                      HiddenCase{"invisible_parent", [](Node* p, ui::Widget*) { p->setVisible(false); }},
                      HiddenCase{"disabled_parent_widget",
                                 [](Node* p, ui::Widget*) { static_cast<ui::Widget*>(p)->setEnabled(false); }},
                      HiddenCase{"touch_disabled", [](Node*, ui::Widget* w) { w->setTouchEnabled(false); }},
                      HiddenCase{"scaled_to_nothing", [](Node*, ui::Widget* w) { w->setScale(0); }}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(WidgetTest, AClippingLayoutKeepsTouchesOutsideItsBoxFromItsChildren) {
    auto* clip = ui::Layout::create();
    clip->setContentSize({100, 100});  // x 0..100, y 0..100 in the scene
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    addWidget(clip, "b", {100, 100}, {100, 50});  // x 50..150: half of it is clipped away

    // x 75 lies in the button's 50..150 and in the layout's 0..100. The next tap, at 125, is still
    // on the button but outside the layout, so it must leave no line.
    tap({75, 50});
    EXPECT_EQ(takeLog(), (Lines{"b pressed", "b touch began", "b normal", "b touch ended", "b click"}));
    tap({125, 50});
    EXPECT_EQ(takeLog(), Lines{});
    // The same point now works, which shows that it was the clipping, not the button's own box,
    // that kept the tap away.
    clip->setClippingEnabled(false);
    tap({125, 50});
    // Five lines make a complete tap: pressed, began, normal, ended and click.
    EXPECT_EQ(takeLog().size(), 5u);
}

TEST_F(WidgetTest, AClippingNodeKeepsTouchesOutsideItsStencilFromItsChildren) {
    // A plain node draws nothing, so it is the box of its content size, x and y 0..100, that
    // decides which touches pass.
    auto* stencil = Node::create();
    stencil->setContentSize({100, 100});
    auto* clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    addWidget(clip, "b", {100, 100}, {100, 50});

    tap({75, 50});
    EXPECT_EQ(takeLog().size(), 5u);
    tap({125, 50});
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(WidgetTest, ASwallowingWidgetKeepsTheTouchFromTheOneBelowUnlessTurnedOff) {
    addWidget(scene, "below", kSize, kCentre);
    auto* top = addWidget(scene, "top", kSize, kCentre);
    tap(kInside);
    EXPECT_EQ(takeLog(), (Lines{"top pressed", "top touch began", "top normal", "top touch ended", "top click"}));

    // Both widgets now claim the touch. The front one is served first in each phase, and at the
    // release it runs through to its click before the one below gets its turn.
    top->setSwallowTouches(false);
    tap(kInside);
    EXPECT_EQ(takeLog(), (Lines{"top pressed", "top touch began", "below pressed", "below touch began", "top normal",
                                "top touch ended", "top click", "below normal", "below touch ended", "below click"}));
}

// Both ancestors start at the scene's origin, so coordinates agree on all levels. They are not
// touchable themselves, yet they still hear of the touches of the widget inside them.
TEST_F(WidgetTest, TouchPhasesGoUpTheParentWidgetChainWhilePropagating) {
    auto* outer = addWidget(scene, "outer", {800, 800}, {400, 400});
    outer->setTouchEnabled(false);
    auto* inner = addWidget(outer, "inner", {800, 800}, {400, 400});
    inner->setTouchEnabled(false);
    auto* b = addWidget(inner, "b", kSize, kCentre);
    takeLog();

    // A single move, so each phase appears once. The nearest parent is told first, then the outer
    // one, and both before the button's own listener. At the release they are told even before the
    // button goes back to normal.
    drag(kInside, kCentre, 1);
    EXPECT_EQ(takeLog(), (Lines{"b pressed", "inner intercepts began of b", "outer intercepts began of b",
                                "b touch began", "inner intercepts moved of b", "outer intercepts moved of b",
                                "b touch moved", "inner intercepts ended of b", "outer intercepts ended of b",
                                "b normal", "b touch ended", "b click"}));

    // Cuts off the parents and nothing else: the button's own lines are those of an ordinary tap.
    b->setPropagateTouchEvents(false);
    tap(kInside);
    EXPECT_EQ(takeLog(), (Lines{"b pressed", "b touch began", "b normal", "b touch ended", "b click"}));
}

TEST_F(WidgetTest, AParentThatTakesOverADragUnhighlightsTheChildAndNoClickFollows) {
    auto* scroller = addWidget(scene, "scroller", {800, 800}, {400, 400});
    scroller->setTouchEnabled(false);
    // Acts as a scrolling parent would: it clears the child's highlight on a move, and the release
    // then ends in a cancel.
    scroller->onIntercept = [](ui::Widget::TouchEventType event, ui::Widget* sender) {
        if (event == ui::Widget::TouchEventType::MOVED) sender->setHighlighted(false);
    };
    auto* b = addWidget(scroller, "b", kSize, kCentre);
    takeLog();

    // The finger stays on the button to the end, so leaving it cannot be the cause of the cancel.
    drag(kInside, kCentre, 2);
    Lines got = takeLog();
    EXPECT_EQ(got.back(), "b touch canceled");
    EXPECT_EQ(std::count(got.begin(), got.end(), "b click"), 0);
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(WidgetTest, AWidgetRemovedAndAddedAgainStillTakesTouches) {
    auto* b = addWidget(scene, "b", kSize, kCentre);
    // Holds the widget while it has no parent, since the scene's reference may be the last one. It
    // is given back once the scene owns the widget again.
    b->retain();
    b->removeFromParent();  // cleans up: its listener goes
    scene->addChild(b);
    b->release();
    tap(kInside);
    EXPECT_EQ(takeLog(), (Lines{"b pressed", "b touch began", "b normal", "b touch ended", "b click"}));
}

TEST_F(WidgetTest, AListenerMayRemoveTheWidgetItIsCalledFor) {
    auto* b = addWidget(scene, "b", kSize, kCentre);
    // Removes the widget while its own click is still being handled, so the dispatch must cope
    // with a widget that leaves the scene during the call.
    b->addClickEventListener([](Ref* sender) { static_cast<Node*>(sender)->removeFromParent(); });
    tap(kInside);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(kInside);  // nothing left to touch
}

// Two settings share one look, and not being bright outranks the highlight. When brightness
// returns, the look is pressed again because the highlight was still set, and clearing that gives
// normal.
TEST_F(WidgetTest, BrightAndHighlightChooseTheLook) {
    auto* b = addWidget(scene, "b", kSize, kCentre);
    b->setHighlighted(true);
    b->setBright(false);
    b->setBright(true);
    b->setHighlighted(false);
    EXPECT_EQ(takeLog(), (Lines{"b pressed", "b disabled", "b pressed", "b normal"}));
    EXPECT_EQ(b->getBrightStyle(), ui::Widget::BrightStyle::NORMAL);
}

TEST_F(WidgetTest, IgnoringTheCustomSizeFollowsTheRendererAndGivesItBack) {
    auto* b = ui::Widget::create();
    b->setContentSize({30, 40});
    // The size set before must survive this switch as the custom size, so that switching back
    // restores 30 x 40.
    b->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(b->getContentSize(), Size(30, 40));  // a plain widget's renderer is itself
    b->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(b->getContentSize(), Size(30, 40));
    EXPECT_EQ(b->getCustomSize(), Size(30, 40));
    EXPECT_EQ(b->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(b->getDescription(), "Widget");
}

}  // namespace
}  // namespace engine::test
