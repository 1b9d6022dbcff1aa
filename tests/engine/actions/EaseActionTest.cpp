/*
 * Wraps interval actions in eases, runs them on nodes in a scene and compares the resulting
 * positions with the plain curve functions of the tween namespace. The main test walks a table
 * that pairs an ease class with its curve, and the smaller tests look at reversing, cloning,
 * refused arguments and an eased sequence. Moves of 100 units make x read directly as a percentage
 * of the way, so an eased progress of 0.125 shows as 12.5. Time passes only through frame(), so an
 * action has to be put on a node in the scene before frames are run.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace engine::test {
namespace {

using EaseActionTest = ActionTest;

// One row of the table: `wrap` puts the ease around an action the test supplies, so every row
// eases the same move, and `curve` gives the progress expected at a time from 0 to 1.
struct Case {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    std::function<float(float)> curve;
};

// E appears in no parameter and so cannot be deduced; the caller has to spell it out.
template <class E>
Case plain(const char* name, float (*curve)(float)) {
    return {name, [](ActionInterval* a) { return E::create(a); }, curve};
}

// The same `param` is bound into the ease and into the expected curve, which turns the
// two-argument function into the one-argument form that Case holds.
template <class E>
Case withParam(const char* name, float param, float (*curve)(float, float)) {
    return {name, [param](ActionInterval* a) { return E::create(a, param); },
            [param, curve](float t) { return curve(t, param); }};
}

TEST_F(EaseActionTest, EveryEaseMovesAlongItsCurveAndEndsExactly) {
    using namespace tween;
    // The default-period EaseElasticIn is written out because a function pointer carries no
    // default arguments, so elasticIn fits neither helper without naming a period.
    const Case cases[] = {
        withParam<EaseIn>("EaseIn", 2.5f, easeIn),
        withParam<EaseOut>("EaseOut", 0.3f, easeOut),
        withParam<EaseInOut>("EaseInOut", 3, easeInOut),
        plain<EaseSineIn>("EaseSineIn", sineIn),
        plain<EaseSineOut>("EaseSineOut", sineOut),
        plain<EaseSineInOut>("EaseSineInOut", sineInOut),
        plain<EaseQuadraticActionIn>("EaseQuadraticActionIn", quadIn),
        plain<EaseQuadraticActionOut>("EaseQuadraticActionOut", quadOut),
        plain<EaseQuadraticActionInOut>("EaseQuadraticActionInOut", quadInOut),
        plain<EaseCubicActionIn>("EaseCubicActionIn", cubicIn),
        plain<EaseCubicActionOut>("EaseCubicActionOut", cubicOut),
        plain<EaseCubicActionInOut>("EaseCubicActionInOut", cubicInOut),
        plain<EaseQuarticActionIn>("EaseQuarticActionIn", quartIn),
        plain<EaseQuarticActionOut>("EaseQuarticActionOut", quartOut),
        plain<EaseQuarticActionInOut>("EaseQuarticActionInOut", quartInOut),
        plain<EaseQuinticActionIn>("EaseQuinticActionIn", quintIn),
        plain<EaseQuinticActionOut>("EaseQuinticActionOut", quintOut),
        plain<EaseQuinticActionInOut>("EaseQuinticActionInOut", quintInOut),
        plain<EaseExponentialIn>("EaseExponentialIn", expoIn),
        plain<EaseExponentialOut>("EaseExponentialOut", expoOut),
        plain<EaseExponentialInOut>("EaseExponentialInOut", expoInOut),
        plain<EaseCircleActionIn>("EaseCircleActionIn", circIn),
        plain<EaseCircleActionOut>("EaseCircleActionOut", circOut),
        plain<EaseCircleActionInOut>("EaseCircleActionInOut", circInOut),
        plain<EaseBackIn>("EaseBackIn", backIn),
        plain<EaseBackOut>("EaseBackOut", backOut),
        plain<EaseBackInOut>("EaseBackInOut", backInOut),
        {"EaseElasticIn, default period", [](ActionInterval* a) { return EaseElasticIn::create(a); },
         [](float t) { return elasticIn(t); }},
        withParam<EaseElasticOut>("EaseElasticOut", 0.45f, elasticOut),
        withParam<EaseElasticInOut>("EaseElasticInOut", 0.3f, elasticInOut),
        plain<EaseBounceIn>("EaseBounceIn", bounceIn),
        plain<EaseBounceOut>("EaseBounceOut", bounceOut),
        plain<EaseBounceInOut>("EaseBounceInOut", bounceInOut),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each row starts at x = 0, so the distance covered by earlier rows does
        // not add up.
        Node* n = Node::create();
        scene->addChild(n);
        ActionInterval* ease = c.wrap(MoveBy::create(1, {100, 0}));
        ASSERT_NE(ease, nullptr);
        EXPECT_FLOAT_EQ(ease->getDuration(), 1);
        n->runAction(ease);
        // The sample at 0.25 is the one that tells in-out curves apart, since they pass 0.5 at
        // half time. The steps 0.25, 0.25 and 0.5 are exact in binary and add up to exactly 1.
        frame(0.25f);
        EXPECT_NEAR(n->getPositionX(), 100 * c.curve(0.25f), 1e-3);
        frame(0.25f);
        EXPECT_NEAR(n->getPositionX(), 100 * c.curve(0.5f), 1e-3);
        frame(0.5f);
        // The end is compared without a tolerance: a curve that stopped at 0.9999 would leave the
        // node visibly short of its goal for good.
        EXPECT_EQ(n->getPositionX(), 100);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(EaseActionTest, BackInDipsBelowTheStartHalfWay) {
    node->runAction(EaseBackIn::create(MoveBy::create(1, {100, 0})));
    frame(0.5f);
    // Progress may leave the range 0 to 1 and must reach the inner action unclamped: backIn(0.5)
    // is -0.0876975, which times 100 units puts the node behind its start.
    EXPECT_NEAR(node->getPositionX(), -8.76975f, 1e-3);
}

TEST_F(EaseActionTest, ReverseMirrorsTheCurveAndKeepsItsParameter) {
    auto* elastic = EaseElasticIn::create(MoveBy::create(1, {100, 0}), 0.4f);
    // Playing an "in" curve backwards gives the "out" curve, so the reverse is an EaseElasticOut
    // with the same period around the reversed move.
    auto* reversed = dynamic_cast<EaseElasticOut*>(elastic->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getParam(), 0.4f);
    auto* inner = dynamic_cast<MoveBy*>(reversed->getInnerAction());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getDelta(), Vec2(-100, 0));

    EXPECT_NE(dynamic_cast<EaseOut*>(EaseIn::create(MoveBy::create(1, {}), 3)->reverse()), nullptr);
    // An in-out curve is its own mirror image, so the class stays the same.
    EXPECT_NE(dynamic_cast<EaseSineInOut*>(EaseSineInOut::create(MoveBy::create(1, {}))->reverse()), nullptr);
    // MoveTo has no reverse, and the ease passes that null on instead of wrapping it.
    EXPECT_EQ(EaseSineIn::create(MoveTo::create(1, {}))->reverse(), nullptr);
}

TEST_F(EaseActionTest, ACloneKeepsCurveAndParameterAndRunsOnItsOwn) {
    auto* original = EaseIn::create(MoveBy::create(1, {100, 0}), 3);
    auto* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getParam(), 3);
    // The inner action holds the target and start of its run, so a shared one could not drive two
    // nodes.
    EXPECT_NE(copy->getInnerAction(), original->getInnerAction());
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(original);
    other->runAction(copy);
    frame(0.5f);
    // Rate 3 at half time gives 0.5^3 = 0.125, hence 12.5 of 100 units on both nodes.
    EXPECT_FLOAT_EQ(node->getPositionX(), 12.5f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 12.5f);
}

TEST_F(EaseActionTest, BadArgumentsGiveNoEase) {
    auto* move = MoveBy::create(1, {});
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(move, std::nanf("")), nullptr);
    EXPECT_EQ(EaseOut::create(move, inf), nullptr);
    // The ease classes refuse a period of zero or less, whereas tween::ease falls back to the
    // default period for such values.
    EXPECT_EQ(EaseElasticOut::create(move, 0), nullptr);
    EXPECT_EQ(EaseElasticInOut::create(move, -0.3f), nullptr);
}

TEST_F(EaseActionTest, AnEasedSequenceReachesItsCallbackAtTheEasedTime) {
    int calls = 0, firedAt = 0, frames = 0;
    node->runAction(EaseIn::create(Sequence::create(MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] {
                                                        ++calls;
                                                        // `frames` is captured by reference and declared
                                                        // outside the loop, so the callback reads the number
                                                        // of the frame that is running.
                                                        firedAt = frames;
                                                    }),
                                                    MoveBy::create(0.5f, {100, 0}), nullptr),
                                   2));
    // Twelve frames go beyond the one-second length, so a callback that fired again at the end
    // would be counted.
    for (frames = 1; frames <= 12; ++frames) {
        frame(0.1f);
        if (frames == 5) {
            EXPECT_NEAR(node->getPositionX(), 50, 1e-3);  // eased 0.25 of 200
        }
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(firedAt, 8);  // 0.7^2 < 0.5 <= 0.8^2
    EXPECT_FLOAT_EQ(node->getPositionX(), 200);
}

}  // namespace
}  // namespace engine::test
