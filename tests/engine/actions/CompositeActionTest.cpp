/*
 * Pins down how Sequence, Spawn, Repeat and RepeatForever spend time, and what happens when a
 * callback changes the node they run on. The tests put actions on a node, step the director by
 * fixed frames and compare position, opacity or callback counts with worked values. Early tests
 * cover time left over at element boundaries, loops and list forms; later ones cover removal,
 * pausing and stopping from inside a running action. Many callbacks capture test locals by
 * reference, so in a loop their action must be over or stopped before the pass ends.
 */
#include <climits>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace engine::test {
namespace {

using CompositeActionTest = ActionTest;

TEST_F(CompositeActionTest, LeftoverTimeOfASequenceElementCarriesIntoTheNext) {
    node->runAction(Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100}), nullptr));
    // At 0.6 s the first move has ended and 0.1 s is left for the second: 0.1 / 0.5 of 100 is 20.
    // Losing that rest would leave y at 0 in the second frame.
    const Vec2 expected[] = {{60, 0}, {100, 20}, {100, 80}, {100, 100}};
    for (const Vec2& e : expected) {
        frame(0.3f);
        EXPECT_NEAR(node->getPositionX(), e.x, 1e-4);
        EXPECT_NEAR(node->getPositionY(), e.y, 1e-4);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, AnInstantInASequenceHappensInTheTickThatReachesIt) {
    struct Case {
        float delay, step;
        int firingFrame;
    };
    const Case cases[] = {
        {0.5f, 0.2f, 3},          // 0.4 is short, 0.6 reaches it
        {0.5f, 0.25f, 2},         // exactly on the boundary
        {0.5f, 1.0f / 60.0f, 30},  // 30 steps of 1/60 reach 0.5 s
        {0.0f, 0.1f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firingFrame);
        int frames = 0, firedAt = -1, calls = 0;
        node->runAction(Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] {
                                             firedAt = frames;
                                             ++calls;
                                         }),
                                         MoveBy::create(1, {1, 0}), nullptr));
        // The callback stores frames, so it counts from 1 and is set before the step. The five
        // extra frames show that the callback does not fire again while the sequence goes on to
        // its move.
        for (frames = 1; frames <= c.firingFrame + 5; ++frames) frame(c.step);
        EXPECT_EQ(firedAt, c.firingFrame);
        EXPECT_EQ(calls, 1);
        node->stopAllActions();
    }
}

TEST_F(CompositeActionTest, SequenceAndSpawnFromEveryKindOfList) {
    // Makes new actions on each call, so that no two sequences share an element.
    auto moves = [] {
        return std::vector<FiniteTimeAction*>{MoveBy::create(1, {10, 0}), MoveBy::create(1, {0, 10})};
    };
    Vector<FiniteTimeAction*> asVector;
    for (auto* a : moves()) asVector.pushBack(a);
    const std::pair<const char*, ActionInterval*> sequences[] = {
        {"variadic with nullptr", Sequence::create(moves()[0], moves()[1], nullptr)},
        {"variadic without nullptr", Sequence::create(moves()[0], moves()[1])},
        {"std::vector", Sequence::create(moves())},
        {"engine::Vector", Sequence::create(asVector)},
        {"braced list", Sequence::create({moves()[0], moves()[1]})},
        {"nulls are left out", Sequence::create({nullptr, moves()[0], nullptr, moves()[1]})},
    };
    for (const auto& [name, s] : sequences) {
        ASSERT_NE(s, nullptr) << name;
        EXPECT_FLOAT_EQ(s->getDuration(), 2) << name;
    }
    auto* spawn = Spawn::create(moves());
    ASSERT_NE(spawn, nullptr);
    // A spawn lasts as long as its longest element, not the sum of 2.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);

    // One element works in both.
    node->runAction(Sequence::create(MoveBy::create(1, {10, 0}), nullptr));
    node->runAction(Spawn::create(MoveBy::create(1, {0, 10}), nullptr));
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    EXPECT_FLOAT_EQ(node->getPositionY(), 5);
}

TEST_F(CompositeActionTest, RepeatCarriesLeftoverTimeIntoTheNextLoop) {
    node->runAction(Repeat::create(MoveBy::create(0.5f, {100, 0}), 3));
    // 0.6 s is one full loop plus 0.1 s, hence 100 + 20. The three loops end at 1.5 s, so the
    // sixth frame must add nothing.
    const float expected[] = {60, 120, 180, 240, 300, 300};
    for (float x : expected) {
        frame(0.3f);
        EXPECT_NEAR(node->getPositionX(), x, 1e-3);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatForeverCarriesLeftoverTimeAndNeverEnds) {
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] { ++calls; }), nullptr)));
    const float expected[] = {60, 120, 180, 240, 300, 360, 420};
    for (float x : expected) {
        frame(0.3f);
        EXPECT_NEAR(node->getPositionX(), x, 1e-3);
    }
    EXPECT_EQ(calls, 4);  // at 0.5, 1.0, 1.5 and 2.0 s
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeActionTest, ZeroLengthLoops) {
    int repeated = 0, forever = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++repeated; }), 3));
    // A sequence of instants has no length: for ever means once a frame.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++forever; }), nullptr)));
    for (int i = 0; i < 4; ++i) frame(0.1f);
    // Four frames are more than the three loops need, so the count also shows that Repeat stops.
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(forever, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeActionTest, HugeRepeatCountsAsTheGameUsesThemNeverOverflow) {
    // The pulse the game runs for a button's lifetime.
    const unsigned counts[] = {2147483647u, UINT_MAX - 1, UINT_MAX};
    // The first count is the largest signed 32-bit value; the others do not fit in one and would
    // turn negative if converted.
    for (unsigned times : counts) {
        SCOPED_TRACE(times);
        int pulses = 0;
        auto* pulse = Sequence::create(ScaleTo::create(0.16f, 1.2f), ScaleTo::create(0.16f, 1.0f),
                                       CallFunc::create([&] { ++pulses; }), nullptr);
        auto* repeat = Repeat::create(pulse, times);
        ASSERT_NE(repeat, nullptr);
        // Even the smallest count gives 2147483647 * 0.32 s, about 6.9e8 s.
        EXPECT_GT(repeat->getDuration(), 3e8f);
        node->runAction(repeat);
        tick(10);
        EXPECT_EQ(pulses, 31);  // 10 / 0.32
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        EXPECT_GT(node->getScale(), 0.99f);
        EXPECT_LT(node->getScale(), 1.21f);
        node->stopAllActions();
    }
}

TEST_F(CompositeActionTest, NestedSequencesInASpawnInASequence) {
    bool done = false;
    node->runAction(Sequence::create(
        Spawn::create(Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {100, 0}), nullptr),
                      Sequence::create(DelayTime::create(0.25f), FadeTo::create(0.5f, 55), nullptr), nullptr),
        CallFunc::create([&] { done = true; }), nullptr));
    struct Expect {
        float x;
        int opacity;
        bool done;
    };
    // After 0.3 s the fade has run 0.05 of its 0.5 s: 255 - 0.1 * 200 = 235; at 0.6 s it is 70%
    // through, so 115. The spawn ends with its longer branch at 1.0 s, so done is set only in the
    // fourth frame.
    const Expect expected[] = {{60, 235, false}, {120, 115, false}, {180, 55, false}, {200, 55, true}};
    for (const auto& e : expected) {
        frame(0.3f);
        EXPECT_NEAR(node->getPositionX(), e.x, 1e-3);
        EXPECT_EQ(node->getOpacity(), e.opacity);
        EXPECT_EQ(done, e.done);
    }
}

TEST_F(CompositeActionTest, ActionsAndTimersAddedDuringATickFirstStepInTheNextTick) {
    Node* other = Node::create();
    scene->addChild(other);
    int timerCalls = 0;
    node->runAction(CallFunc::create([&] {
        other->runAction(MoveBy::create(1, {100, 0}));
        other->schedule([&](float) { ++timerCalls; }, 0, "every frame");
    }));
    // A timer that starts an action during the scheduler's part of the frame.
    node->scheduleOnce([&](float) { other->runAction(RotateBy::create(1, 100)); }, 0.1f, "later");
    // This frame runs the callback and fires the 0.1 s timer, yet what they add gets none of its
    // time and the values stay 0. The next frame of 0.25 s brings both actions to 25 of 100.
    frame(0.1f);
    EXPECT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(other->getRotation(), 0);
    EXPECT_EQ(timerCalls, 0);
    frame(0.25f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 25);
    EXPECT_FLOAT_EQ(other->getRotation(), 25);
    EXPECT_EQ(timerCalls, 1);
}

TEST_F(CompositeActionTest, RemoveSelfEndsTheSequenceAndRemovesTheNode) {
    // Keeps the node alive after the scene lets go of it, so that it can still be inspected.
    RefPtr<Node> held(node);
    bool after = false;
    node->schedule([](float) {}, 0.1f, "timer");
    node->runAction(Sequence::create(MoveBy::create(0.2f, {10, 0}), RemoveSelf::create(),
                                     CallFunc::create([&] { after = true; }), MoveBy::create(1, {10, 0}), nullptr));
    // The move ends at 0.2 s, RemoveSelf follows in the same frame, and the remaining 0.1 s must
    // not reach the callback or the second move.
    frame(0.3f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("timer"));
    tick(2);
    EXPECT_FALSE(after);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST_F(CompositeActionTest, RemoveSelfInsideASpawnStopsItsOtherElements) {
    RefPtr<Node> held(node);
    bool after = false;
    // RemoveSelf is listed first, so the callback's turn comes after the node has left.
    node->runAction(Spawn::create(RemoveSelf::create(), CallFunc::create([&] { after = true; }), nullptr));
    tick(1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(after);
}

TEST_F(CompositeActionTest, RemoveSelfWithoutCleanupPausesTheRestUntilTheNodeIsBack) {
    RefPtr<Node> held(node);
    bool after = false;
    // With false the sequence stays on the node and still counts as running, but makes no progress
    // while the node is outside the scene; adding the node back lets it reach the callback.
    node->runAction(Sequence::create(RemoveSelf::create(false), CallFunc::create([&] { after = true; }), nullptr));
    tick(1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(after);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    frame(0.1f);
    EXPECT_TRUE(after);
}

TEST_F(CompositeActionTest, ASequenceStoppedByItsOwnCallbackRunsNothingMoreInThatFrame) {
    bool after = false;
    // Both instants are due in the same frame, so the sequence must notice between its elements
    // that it was stopped.
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { after = true; }), nullptr));
    frame(0.1f);
    EXPECT_FALSE(after);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, StoppingAnActionFromItsOwnCallbackIsSafe) {
    struct Case {
        const char* name;
        std::function<void(Node*, Action*)> stop;
    };
    const Case cases[] = {
        {"stop all", [](Node* n, Action*) { n->stopAllActions(); }},
        {"stop by tag", [](Node* n, Action*) { n->stopActionByTag(7); }},
        {"stop this one", [](Node* n, Action* a) { n->stopAction(a); }},
        {"stop and run another", [](Node* n, Action*) {
             // Stopping comes first, or the new action would be stopped too. Its move is along y
             // only, so the x check below still holds.
             n->stopAllActions();
             n->runAction(MoveBy::create(1, {0, 100}));
         }},
        {"remove the node", [](Node* n, Action*) { n->removeFromParent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene->addChild(n);
        RefPtr<Node> held(n);
        Action* self = nullptr;
        int calls = 0;
        // The callback reaches its own action through self, which is set only when runAction
        // returns. The 0.1 s delay keeps the callback from being due before self and the tag are
        // set.
        self = n->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.1f), CallFunc::create([&, n] { ++calls; c.stop(n, self); }), MoveBy::create(1, {100, 0}),
            nullptr)));
        self->setTag(7);
        tick(0.15f, 0.1f);
        // Taken once the callback has stopped the action; if the loop were still alive, the next
        // two seconds would change x and raise calls.
        float x = n->getPositionX();
        tick(2, 0.1f);
        EXPECT_EQ(calls, 1);
        EXPECT_FLOAT_EQ(n->getPositionX(), x);
        EXPECT_EQ(n->getActionByTag(7), nullptr);
    }
}

}  // namespace
}  // namespace engine::test
