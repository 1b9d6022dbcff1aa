/*
 * Checks when a listener is live: while its node is in the running scene and not paused, while it
 * is enabled, and while it is registered. Taking a node out without cleanup silences its listeners
 * until the node returns, whereas cleanup unregisters them for good. Several tests change
 * listeners or nodes from inside a callback, where the running dispatch has to skip what was
 * removed and leave what was added for the next event. The rest cover claims left from an earlier
 * touch, refused registrations and clones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "tests/engine/events/EventTestSupport.h"

namespace engine::test {
namespace {

// The listeners here do not look at the position, so one arbitrary point serves for the taps.
const Vec2 kPoint{50, 50};

// The listening node sits in a holder node in the scene.
struct AbsenceCase {
    // Also used as the test name suffix without any conversion, so it may hold only letters,
    // digits and underscores and must differ from case to case.
    const char* description;
    // Must leave the listeners registered, or bringBack would have nothing to wake.
    std::function<void(Scene* scene, Node* holder, Node* node)> takeAway;
    std::function<void(Scene* scene, Node* holder, Node* node)> bringBack;
};
// GoogleTest finds this by argument type and prints the description instead of the raw bytes of
// the struct.
void PrintTo(const AbsenceCase& c, std::ostream* os) { *os << c.description; }

class ListenerAbsenceTest : public EventTest, public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(ListenerAbsenceTest, ANodeOutOfPlayGetsNothingUntilItIsBack) {
    const AbsenceCase& c = GetParam();
    // These references keep both nodes alive while a case has them out of the tree, when no parent
    // holds them.
    RefPtr<Node> holder = addNode(scene);
    RefPtr<Node> node = addNode(holder);
    listenTouches(node, "touch");
    listenKeys(node, "key");
    c.takeAway(scene, holder, node);
    tap(kPoint);
    keyBack();
    EXPECT_TRUE(takeReceived().empty());

    c.bringBack(scene, holder, node);
    tap(kPoint);
    keyBack();
    EXPECT_EQ(takeReceived(), (Lines{"touch began", "touch ended", "key pressed 6", "key released 6"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListenerAbsenceTest,
    ::testing::Values(
        AbsenceCase{"removed_from_its_parent",
                    [](Scene*, Node*, Node* n) { n->removeFromParentAndCleanup(false); },
                    [](Scene*, Node* h, Node* n) { h->addChild(n); }},
        AbsenceCase{"parent_removed_from_the_scene",
                    [](Scene*, Node* h, Node*) { h->removeFromParentAndCleanup(false); },
                    [](Scene* s, Node* h, Node*) { s->addChild(h); }},
        AbsenceCase{"moved_to_a_scene_that_is_not_running",
                    [](Scene*, Node*, Node* n) {
                        // A node can have only one parent, so it leaves the old one first. Passing
                        // false skips the cleanup that would remove its listeners.
                        n->removeFromParentAndCleanup(false);
                        // The node gets a parent again, but that scene is never run, so having a
                        // parent is not enough to receive events.
                        Scene::create()->addChild(n);
                    },
                    [](Scene*, Node* h, Node* n) {
                        n->removeFromParentAndCleanup(false);
                        h->addChild(n);
                    }},
        AbsenceCase{"paused", [](Scene*, Node*, Node* n) { n->pause(); },
                    [](Scene*, Node*, Node* n) { n->resume(); }}),
    [](const auto& info) { return std::string(info.param.description); });

// The listener is registered before its node has entered a running scene, so it starts paused, and
// addChild to the running scene resumes it. The RefPtr holds the node until the scene does.
TEST_F(EventTest, AListenerOfANodeBuiltBeforeItEntersWakesUpWithIt) {
    RefPtr<Node> node = Node::create();
    auto* listener = listenTouches(node, "early");
    EXPECT_TRUE(listener->isPaused());
    tap(kPoint);
    EXPECT_TRUE(takeReceived().empty());
    scene->addChild(node);
    EXPECT_FALSE(listener->isPaused());
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"early began", "early ended"}));
}

TEST_F(EventTest, ADisabledListenerIsSkippedAndTheNextOneGetsTheTouch) {
    listenTouches(addNode(scene), "below");
    auto* top = listenTouches(addNode(scene), "top", /*swallow=*/true);
    // The top listener would claim and swallow the tap if it were asked, so the lines from below
    // show that it was passed over completely.
    top->setEnabled(false);
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"below began", "below ended"}));
}

TEST_F(EventTest, CleanupRemovesTheListenersOfTheWholeSubtree) {
    Node* parent = addNode(scene);
    auto* own = listenTouches(parent, "parent");
    auto* child = listenTouches(addNode(parent), "child");
    // Unlike removeFromParentAndCleanup(false) above, this cleans up, and the cleanup reaches the
    // child's listener too.
    parent->removeFromParent();
    EXPECT_FALSE(own->isRegistered());
    EXPECT_FALSE(child->isRegistered());
    tap(kPoint);
    EXPECT_TRUE(takeReceived().empty());
}

TEST_F(EventTest, RemovingAListenerDuringDispatchIsSafe) {
    Node* bottomNode = addNode(scene);
    // Held here because the callback unregisters it, and isRegistered() is asked afterwards.
    RefPtr<EventListenerTouchOneByOne> below = listenTouches(bottomNode, "below");
    auto* top = listenTouches(addNode(scene), "top");
    top->onTouchBegan = [&, top](Touch*, Event*) {
        record("top began");
        // The listener below has not had its turn yet and must lose it, although the dispatch is
        // already under way. The top one answers true, but being removed it gets no ended line
        // either.
        dispatcher()->removeEventListener(below);
        dispatcher()->removeEventListener(top);  // itself: the dispatch holds it
        return true;
    };
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"top began"}));
    EXPECT_FALSE(below->isRegistered());
}

TEST_F(EventTest, RemovingEverythingDuringDispatchIsSafe) {
    listenTouches(addNode(scene), "below");
    auto* top = listenTouches(addNode(scene), "top");
    top->onTouchBegan = [this](Touch*, Event*) {
        record("top began");
        // Removes the running listener as well. Its claim goes with it, so the end of the tap
        // reaches nobody.
        dispatcher()->removeAllEventListeners();
        return true;
    };
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"top began"}));
}

TEST_F(EventTest, AListenerAddedDuringDispatchWaitsForTheNextOne) {
    Node* node = addNode(scene);
    auto* readded = listenTouches(addNode(scene, -1), "re-added", false, false);
    auto* top = listenTouches(addNode(scene), "top", false, false);
    bool added = false;
    top->onTouchBegan = [&, node](Touch*, Event*) {
        record("top began");
        if (!added) {
            added = true;
            listenTouches(node, "late");
            dispatcher()->addEventListenerWithFixedPriority(makeTouchListener("late fixed"), 1);
            // Holds the listener between removal and re-adding, when the dispatcher no longer
            // does.
            RefPtr<EventListener> keep = readded;
            dispatcher()->removeEventListener(readded);
            // Now bound to the scene itself instead of a child with z -1. A parent lies below its
            // children with z 0, so on the second touch the order is top, late, re-added, and then
            // the fixed priority 1.
            dispatcher()->addEventListenerWithSceneGraphPriority(readded, scene);
        }
        return false;
    };
    touchBegin(kPoint, 0);
    EXPECT_EQ(takeReceived(), (Lines{"top began"}));
    // A new id, since touch 0 has not ended. Now the listeners added during the first dispatch
    // take part.
    touchBegin(kPoint, 1);
    EXPECT_EQ(takeReceived(), (Lines{"top began", "late began", "re-added began", "late fixed began"}));
}

TEST_F(EventTest, ATouchThatEndedWhileDisabledLeavesNoClaimBehind) {
    auto* first = listenTouches(addNode(scene), "first");
    listenTouches(addNode(scene, -1), "second");
    int offers = 0;
    // Claims the first offer and declines the second. If the old claim survived the missed end,
    // "first moved" and "first ended" would show up in the last check.
    first->onTouchBegan = [&](Touch*, Event*) { return ++offers == 1; };
    touchBegin(kPoint);
    dispatcher()->setEnabled(false);
    touchEnd(kPoint);
    dispatcher()->setEnabled(true);
    // Drops "second began" from the first touch, so the final check sees the second touch alone.
    takeReceived();

    // The same id again: only the new claimer follows it.
    touchBegin(kPoint);
    touchMove(kPoint);
    touchEnd(kPoint);
    EXPECT_EQ(offers, 2);
    EXPECT_EQ(takeReceived(), (Lines{"second began", "second moved", "second ended"}));
}

TEST_F(EventTest, ANodeRemovingItselfInItsOwnCallbackIsSafe) {
    bool exited = false;
    auto* doomed = addNode(scene);
    doomed->setOnExitCallback([&] { exited = true; });
    listenTouches(addNode(scene, -1), "below", false, false);
    auto* listener = listenTouches(doomed, "doomed");
    listener->onTouchBegan = [this, doomed](Touch*, Event*) {
        record("doomed began");
        // Nothing after this line uses doomed. The cleanup also unregisters the listener, so
        // although it answers true there is no "doomed ended", and the touch goes on to the
        // listener below.
        doomed->removeFromParent();  // the scene held the only reference
        return true;
    };
    tap(kPoint);
    EXPECT_TRUE(exited);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(takeReceived(), (Lines{"doomed began", "below began"}));

    // In the end callback, with the node dropped for good at the end of it.
    auto* other = addNode(scene);
    auto* second = listenTouches(other, "other");
    // The callback still writes its line after removing the node, so the listener and its captures
    // have to survive until the callback returns, even though the removal unregistered the
    // listener.
    second->onTouchEnded = [this, other](Touch*, Event*) {
        other->removeFromParent();
        record("other ended");
    };
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"other began", "below began", "other ended"}));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(EventTest, BadRegistrationsAreRefusedWithAnError) {
    LogCapture logs;
    Node* node = addNode(scene);
    auto* twice = listenTouches(node, "twice");
    // A listener can be registered only once. Both repeats are refused and the first registration
    // stays as it was, so its fixed priority is still 0 and the tap arrives once.
    dispatcher()->addEventListenerWithSceneGraphPriority(twice, node);
    dispatcher()->addEventListenerWithFixedPriority(twice, 3);

    auto* zero = makeTouchListener("zero");
    // 0 stands for scene graph order and cannot be used as a fixed priority.
    dispatcher()->addEventListenerWithFixedPriority(zero, 0);
    auto* noNode = makeTouchListener("no node");
    dispatcher()->addEventListenerWithSceneGraphPriority(noNode, nullptr);
    auto* noBegan = makeTouchListener("no began");
    // Without a began callback a touch listener could never claim a touch, so it is refused.
    noBegan->onTouchBegan = nullptr;
    dispatcher()->addEventListenerWithFixedPriority(noBegan, 1);
    dispatcher()->addEventListenerWithFixedPriority(nullptr, 1);
    EXPECT_EQ(dispatcher()->addCustomEventListener("", [](EventCustom*) {}), nullptr);
    EXPECT_EQ(dispatcher()->addCustomEventListener("x", nullptr), nullptr);

    EXPECT_FALSE(zero->isRegistered());
    EXPECT_FALSE(noNode->isRegistered());
    EXPECT_FALSE(noBegan->isRegistered());
    EXPECT_EQ(twice->getFixedPriority(), 0);
    // One error for each refused call: two for twice, then zero, noNode, noBegan, the null
    // listener, the empty event name and the null callback.
    EXPECT_GE(logs.count("event dispatcher:"), 8u);
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"twice began", "twice ended"}));
}

TEST_F(EventTest, AClonedListenerServesAnotherNode) {
    auto* original = listenTouches(addNode(scene), "shared", /*swallow=*/true);
    // A clone takes over the callbacks and the swallow flag but not the registration, so it can be
    // given to another node.
    auto* copy = original->clone();
    EXPECT_TRUE(copy->isSwallowTouches());
    EXPECT_FALSE(copy->isRegistered());
    dispatcher()->addEventListenerWithSceneGraphPriority(copy, addNode(scene));
    // The flag is separate in each copy. Were the clone left swallowing, it would take the tap as
    // the upper listener and the log would hold two lines instead of four.
    original->setSwallowTouches(false);
    copy->setSwallowTouches(false);
    tap(kPoint);
    EXPECT_EQ(takeReceived(), (Lines{"shared began", "shared began", "shared ended", "shared ended"}));

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode, Event*) { record("released"); };
    // Only the clone is registered, so the single "released" proves that it carries the callback
    // itself.
    dispatcher()->addEventListenerWithFixedPriority(keys->clone(), 5);
    keyRelease(7);
    EXPECT_EQ(takeReceived(), (Lines{"released"}));
}

}  // namespace
}  // namespace engine::test
