/*
 * Checks who is offered a touch, in which order, and who follows it afterwards. A began goes
 * through the negative priorities, then the scene graph from the top-most drawn node down, then
 * the positive priorities, until a claimer swallows it or a callback stops it. Moves, the end and
 * a cancel go only to the listeners that answered true, separately for each touch id. The z order
 * cases are a table run by TouchOrderTest; the other tests set up their listeners by hand.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "engine/base/Director.h"
#include "engine/scene/Transition.h"
#include "tests/engine/events/EventTestSupport.h"

namespace engine::test {
namespace {

const Vec2 kPoint{100, 200};

// Both nodes have z 0, so the one added later is on top. Its claim and the swallow flag together
// hide the whole touch from the one below, its end included.
TEST_F(EventTest, SwallowingTopListenerKeepsTheTouchFromTheOneBelow) {
    listenTouches(addNode(scene), "below");
    listenTouches(addNode(scene), "top", /*swallow=*/true);
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"top began", "top ended"}));
}

TEST_F(EventTest, WithoutSwallowingEveryClaimerGetsTheTouch) {
    listenTouches(addNode(scene), "below");
    listenTouches(addNode(scene), "top");
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"top began", "below began", "top ended", "below ended"}));
}

TEST_F(EventTest, ASwallowingListenerThatDeclinesLetsTheTouchThrough) {
    listenTouches(addNode(scene), "below");
    // Swallowing takes effect only with a claim. As the top listener declines, it hears nothing
    // after began, and the one below follows the touch.
    listenTouches(addNode(scene), "top", /*swallow=*/true, /*claims=*/false);
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"top began", "below began", "below ended"}));
}

// Nodes are added in this order; a parent must come before its children.
struct NodeSpec {
    // Key in the map of nodes, so names must be unique within a case. They also appear in the log
    // lines.
    std::string name;
    std::string parent;  // "" for the scene
    int z = 0;
};

struct ZCase {
    const char* description;
    std::vector<NodeSpec> nodes;
    std::string raised;  // a node whose z changes after all were added, or ""
    int raisedZ = 0;
    // Must name each node of the case, because the first tap reaches all of them, and must not be
    // empty, because its front is the expected swallower.
    Lines expectedOrder;  // top-most first
};
void PrintTo(const ZCase& c, std::ostream* os) { *os << c.description; }

class TouchOrderTest : public EventTest, public ::testing::WithParamInterface<ZCase> {};

TEST_P(TouchOrderTest, TouchesGoFromTheTopMostDrawnNodeDown) {
    const ZCase& c = GetParam();
    std::map<std::string, Node*> nodes;
    for (const auto& spec : c.nodes) {
        // The at() call throws for a parent that has not been added yet, so a wrongly ordered case
        // fails instead of quietly building another tree.
        Node* parent = spec.parent.empty() ? scene : nodes.at(spec.parent);
        nodes[spec.name] = addNode(parent, spec.z);
    }
    // With a, b and c at z 0, raising a to 2 gives a, c, b: the other two keep their arrival
    // order.
    if (!c.raised.empty()) nodes.at(c.raised)->setLocalZOrder(c.raisedZ);

    std::vector<EventListenerTouchOneByOne*> listeners;
    // Listeners are registered in the order of the nodes, so results such as a before child at z
    // -1 must come from the tree. A z counts among siblings only: a child with z 5 under a still
    // lies below b, which came after a.
    for (const auto& spec : c.nodes) listeners.push_back(listenTouches(nodes[spec.name], spec.name));
    tap(kPoint);
    Lines order;
    for (const auto& name : c.expectedOrder) order.push_back(name + " began");
    for (const auto& name : c.expectedOrder) order.push_back(name + " ended");
    EXPECT_EQ(takeReceived(), order);

    // With everyone swallowing, only the top-most sees it.
    for (auto* l : listeners) l->setSwallowTouches(true);
    // The same listeners get a second tap, so a changed swallow flag has to work without
    // registering again.
    tap(kPoint);
    const std::string& top = c.expectedOrder.front();
    EXPECT_EQ(takeReceived(), (Lines{top + " began", top + " ended"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchOrderTest,
    ::testing::Values(
        ZCase{"same z: the later arrival is on top", {{"a", "", 0}, {"b", "", 0}}, "", 0, {"b", "a"}},
        ZCase{"higher z wins over arrival", {{"a", "", 1}, {"b", "", 0}}, "", 0, {"a", "b"}},
        ZCase{"negative z lies below", {{"a", "", 0}, {"b", "", -1}}, "", 0, {"a", "b"}},
        ZCase{"a child lies above its parent", {{"a", "", 0}, {"child", "a", 0}}, "", 0, {"child", "a"}},
        ZCase{"a child with negative z lies below its parent", {{"a", "", 0}, {"child", "a", -1}}, "", 0,
              {"a", "child"}},
        ZCase{"a later sibling covers an earlier one's children",
              {{"a", "", 0}, {"child", "a", 5}, {"b", "", 0}}, "", 0, {"b", "child", "a"}},
        ZCase{"a deep child of the upper sibling is on top",
              {{"a", "", 1}, {"b", "", 0}, {"deep", "a", 0}}, "", 0, {"deep", "a", "b"}},
        ZCase{"raising z later moves a node to the top",
              {{"a", "", 0}, {"b", "", 0}, {"c", "", 0}}, "a", 2, {"a", "c", "b"}},
        ZCase{"lowering z below 0 puts a node under its parent",
              {{"a", "", 0}, {"child", "a", 0}}, "child", -3, {"a", "child"}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "same z: the later"
        // becomes "same_z__the_later". Descriptions must still differ after that.
        std::string name = info.param.description;
        // The cast matters because isalnum is undefined for negative char values.
        for (auto& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(EventTest, OfOneNodesListenersTheLaterAddedComesFirst) {
    Node* node = addNode(scene);
    listenTouches(node, "first", false, false);
    // Both decline, so the first cannot hide the other and the log shows the pure order of the
    // offers.
    listenTouches(node, "second", false, false);
    touchBegin(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"second began", "first began"}));
}

TEST_F(EventTest, AClaimedTouchMovesAndEndsOnlyAtTheClaimer) {
    auto* claimer = listenTouches(addNode(scene), "claimer");
    auto* top = listenTouches(addNode(scene), "top", false, /*claims=*/false);
    touchBegin({0, 0}, 4);
    // Claims are kept by touch id and end with the touch, so the drag with id 3 afterwards starts
    // from nothing.
    EXPECT_TRUE(claimer->hasClaimed(4));
    EXPECT_FALSE(top->hasClaimed(4));
    touchEnd({0, 0}, 4);
    EXPECT_FALSE(claimer->hasClaimed(4));
    takeReceived();

    drag({0, 0}, {30, 0}, 3);
    // The upper listener is offered the touch but declines, so the three moves that this drag
    // sends and its end skip it.
    EXPECT_EQ(takeReceived(),
              (Lines{"top began", "claimer began", "claimer moved", "claimer moved", "claimer moved", "claimer ended"}));
}

TEST_F(EventTest, CancelReachesTheClaimerAndEndsTheTouch) {
    listenTouches(addNode(scene), "claimer");
    touchBegin(kPoint);
    // A cancel closes the claim just as an end does, so the move after it finds no claimer.
    touchCancel(kPoint);
    touchMove(kPoint);  // the touch is over
    EXPECT_EQ(takeReceived(), (Lines{"claimer began", "claimer cancelled"}));
}

TEST_F(EventTest, TheTouchCarriesItsStartPreviousLocationAndDelta) {
    auto* listener = listenTouches(addNode(scene), "l");
    std::vector<Vec2> starts, previous, deltas, locations;
    // Collects the values during each move, to compare the whole series at the end.
    listener->onTouchMoved = [&](Touch* t, Event*) {
        starts.push_back(t->getStartLocation());
        previous.push_back(t->getPreviousLocation());
        deltas.push_back(t->getDelta());
        locations.push_back(t->getLocation());
    };
    int endedId = -1;
    listener->onTouchEnded = [&](Touch* t, Event*) { endedId = t->getId(); };
    touchBegin({10, 20}, 3);
    touchMove({15, 30}, 3);
    touchMove({5, 30}, 3);
    touchEnd({5, 30}, 3);
    EXPECT_EQ(starts, (std::vector<Vec2>{{10, 20}, {10, 20}}));
    EXPECT_EQ(previous, (std::vector<Vec2>{{10, 20}, {15, 30}}));
    // The delta is measured from the previous location, not from the start: the second move goes
    // from (15, 30) to (5, 30) and gives (-10, 0), while the start stays (10, 20).
    EXPECT_EQ(deltas, (std::vector<Vec2>{{5, 10}, {-10, 0}}));
    EXPECT_EQ(locations, (std::vector<Vec2>{{15, 30}, {5, 30}}));
    EXPECT_EQ(endedId, 3);
}

TEST_F(EventTest, EachTouchIdGoesToTheListenerThatClaimedIt) {
    // The left listener claims touches that start at x < 500, the right one the others.
    auto* left = listenTouches(addNode(scene), "left");
    auto* right = listenTouches(addNode(scene), "right");
    // The right listener was added later and is asked first. It declines x = 100, which the left
    // one then claims, and claims x = 900, which the left one declines. These callbacks do not
    // log, so the check holds only moves and ends.
    left->onTouchBegan = [](Touch* t, Event*) { return t->getLocation().x < 500; };
    right->onTouchBegan = [](Touch* t, Event*) { return t->getLocation().x >= 500; };
    touchBegin({100, 0}, 0);
    touchBegin({900, 0}, 1);
    touchMove({920, 0}, 1);
    touchEnd({120, 0}, 0);
    touchEnd({920, 0}, 1);
    EXPECT_EQ(takeReceived(), (Lines{"right moved", "left ended", "right ended"}));
}

TEST_F(EventTest, FixedPrioritiesSurroundTheSceneGraph) {
    // Added out of order on purpose of the check below: fixed priorities run in ascending order,
    // with the scene graph in the place of 0. Nobody claims, so each listener logs exactly one
    // line.
    listenTouchesFixed(2, "fixed 2", false, false);
    listenTouchesFixed(-1, "fixed -1", false, false);
    listenTouchesFixed(1, "fixed 1", false, false);
    listenTouchesFixed(-5, "fixed -5", false, false);
    listenTouches(addNode(scene), "bottom", false, false);
    listenTouches(addNode(scene), "top", false, false);
    touchBegin(kPoint);
    EXPECT_EQ(takeReceived(),
              (Lines{"fixed -5 began", "fixed -1 began", "top began", "bottom began", "fixed 1 began", "fixed 2 began"}));
}

TEST_F(EventTest, PriorityMinusOneSeesTheTouchBeforeASwallowingScene) {
    listenTouches(addNode(scene, 100), "dialog", /*swallow=*/true);
    listenTouchesFixed(1, "after", false);
    // The spy declines, so it sees the began without taking the touch from the dialog, and gets no
    // end. The listener at priority 1 stays silent because the dialog swallows.
    listenTouchesFixed(-1, "spy", false, false);
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"spy began", "dialog began", "dialog ended"}));

    // At -2 this runs before the spy, and its claim hides the touch even from that one.
    listenTouchesFixed(-2, "guard", /*swallow=*/true);
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"guard began", "guard ended"}));
}

TEST_F(EventTest, StopPropagationInBeganKeepsTheTouchFromLaterListeners) {
    listenTouches(addNode(scene), "below");
    auto* top = listenTouches(addNode(scene), "top", false, false);
    top->onTouchBegan = [this](Touch*, Event* e) {
        record("top began");
        // Unlike swallowing, this works without a claim. The listener below is never asked, so it
        // has no claim and misses the end as well.
        e->stopPropagation();
        return false;
    };
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"top began"}));
}

TEST_F(EventTest, DuringATransitionTouchesFollowWhatItDraws) {
    listenTouches(addNode(scene), "old scene", false, false);
    auto* next = Scene::create();
    listenTouches(addNode(next), "new scene", false, false);
    director()->replaceScene(TransitionScene::create(1.0f, next));
    // Starts the transition without letting any time pass, so the one second is still ahead and
    // both scenes are being shown. The transition has switched the dispatcher off.
    tick(0);
    ASSERT_FALSE(dispatcher()->isEnabled());
    touchBegin(kPoint);
    EXPECT_TRUE(takeReceived().empty());

    // The incoming scene is drawn on top of the outgoing one.
    dispatcher()->setEnabled(true);
    touchBegin(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"new scene began", "old scene began"}));
}

TEST_F(EventTest, WithMultiTouchOffASecondFingerIsNotDelivered) {
    listenTouches(addNode(scene), "node");
    GLView* view = director()->getOpenGLView();
    ASSERT_TRUE(view->isMultipleTouchEnabled());
    // With this off, a finger that comes down while another is held is dropped together with its
    // moves and its end.
    view->setMultipleTouchEnabled(false);
    touchBegin(kPoint, 0);
    touchBegin(kPoint, 1);
    touchMove(kPoint, 1);
    touchEnd(kPoint, 1);
    touchEnd(kPoint, 0);
    EXPECT_EQ(takeReceived(), (Lines{"node began", "node ended"}));

    // One finger at a time still works, and a finger that starts over keeps its touch.
    touchBegin(kPoint, 1);
    // A repeated begin with the same id is not taken for a second finger. It is delivered as a new
    // began, and one end closes the touch.
    touchBegin(kPoint, 1);
    touchEnd(kPoint, 1);
    EXPECT_EQ(takeReceived(), (Lines{"node began", "node began", "node ended"}));

    // Now one listener claims both ids and gets an end for each.
    view->setMultipleTouchEnabled(true);
    touchBegin(kPoint, 0);
    touchBegin(kPoint, 1);
    touchEnd(kPoint, 1);
    touchEnd(kPoint, 0);
    EXPECT_EQ(takeReceived(), (Lines{"node began", "node began", "node ended", "node ended"}));
}

}  // namespace
}  // namespace engine::test
