// Scene transitions: how a description is read, how the game's "trans/trans_loading" moves the
// scenes and hands over the screen, the safeguard for descriptions that never finish, the nodes
// kept through a transition, and the two fixed slides.
#include <string>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "framework/scene/TransitionCustom.h"
#include "framework/scene/TransitionKeepList.h"
#include "framework/scene/TransitionSlide.h"
#include "framework/layout/ValueReaders.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Scene;
using engine::Vec2;

constexpr const char* kLoading = "trans/trans_loading";
constexpr float kVisibleWidth = 750;  // the fixture's design width

// Base of the scene tests: _out is already running, _in is only created. Both are held by
// reference because a transition takes one of them off screen while assertions still read it.
class TransitionCustomTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _out = runScene();
        _in = Scene::create();
    }
    bool inputEnabled() const { return director()->getEventDispatcher()->isEnabled(); }
    // Starts `transition` as the running scene (its enter runs in this frame).
    void start(engine::TransitionScene* transition) {
        // The zero-length frame makes the switch without letting time pass, so start positions can
        // be read before any movement. A failed ASSERT leaves only this helper; the calling test
        // carries on.
        ASSERT_NE(transition, nullptr);
        director()->replaceScene(transition);
        tick(0);
        ASSERT_EQ(director()->getRunningScene(), transition);
    }
    // A node at z 500 in the outgoing scene, listed to be kept.
    engine::Node* keptNode(const Vec2& position) {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        _out->addChild(node, 500);
        TransitionKeepList::add(node);
        return node;
    }

    // Held, so that the tests can look at a scene after its turn on screen.
    engine::RefPtr<Scene> _out;
    engine::RefPtr<Scene> _in;
};

// --- reading descriptions ---

struct ReadCase {
    const char* name;
    const char* inId;   // "id" of the in-description; nullptr: none taken
    const char* outId;  // likewise for the out-description
    bool inSceneOnTop;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class TransitionReadTest : public TransitionCustomTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(TransitionReadTest, TakesTheLastSceneInAndSceneOutAndTheFlag) {
    const ReadCase& c = GetParam();
    // The transition is not started here: create already reads the descriptions and the flag, so
    // the getters can be checked straight away.
    TransitionCustom* transition = TransitionCustom::create(_in, c.name);
    ASSERT_NE(transition, nullptr);
    const auto& in = transition->getInActionDescription();
    const auto& out = transition->getOutActionDescription();
    // A null id asks for no description at all, a string for an "ActionSet" with that id.
    if (c.inId) {
        EXPECT_EQ(getString(in, "type"), "ActionSet");
        EXPECT_EQ(getString(in, "id"), c.inId);
    } else {
        EXPECT_TRUE(in.is_null());
    }
    if (c.outId) {
        EXPECT_EQ(getString(out, "type"), "ActionSet");
        EXPECT_EQ(getString(out, "id"), c.outId);
    } else {
        EXPECT_TRUE(out.is_null());
    }
    EXPECT_EQ(transition->isInSceneOnTop(), c.inSceneOnTop);
    EXPECT_EQ(transition->getDuration(), 0);
}

// In two_in the later scene-in wins, hence the id "second". The flag is true when the description
// is missing altogether but false for other_root, although neither yields an action set.
INSTANTIATE_TEST_SUITE_P(Descriptions, TransitionReadTest,
                         ::testing::Values(ReadCase{"framework/scene/two_in", "second", "out", true},
                                           ReadCase{"framework/scene/below", "", nullptr, false},
                                           ReadCase{"framework/scene/odd_flag", "in", nullptr, false},
                                           ReadCase{"framework/scene/other_root", nullptr, nullptr, false},
                                           ReadCase{"framework/scene/missing", nullptr, nullptr, true}));

TEST_F(TransitionCustomTest, RefusesANullOrTheRunningScene) {
    engine::LogCapture log;
    EXPECT_EQ(TransitionCustom::create(nullptr, kLoading), nullptr);
    EXPECT_EQ(TransitionCustom::create(_out, kLoading), nullptr);
}

// --- the game's transition ---

TEST_F(TransitionCustomTest, LoadingSlidesTheNewSceneInFromTheLeftThenHandsItTheScreen) {
    // At the start _in stands one design width to the left, at x = -750, and already runs
    // alongside the transition while input is off.
    start(TransitionCustom::create(_in, kLoading));
    EXPECT_FALSE(inputEnabled());
    EXPECT_TRUE(_in->isRunning());
    EXPECT_FLOAT_EQ(_in->getPositionX(), -kVisibleWidth);

    tick(0.2f);
    EXPECT_GT(_in->getPositionX(), -kVisibleWidth);
    EXPECT_LT(_in->getPositionX(), 0);
    EXPECT_GT(_out->getPositionX(), 0) << "the old scene drifts right";
    EXPECT_FALSE(inputEnabled());

    // 0.2 s and 0.3 s make 0.5 s in all, enough for the description to reach its finish. The
    // running scene is then _in itself and no longer the transition, _out has stopped, and input
    // is back on.
    tick(0.3f);
    EXPECT_EQ(director()->getRunningScene(), _in);
    EXPECT_EQ(_in->getPosition(), Vec2::ZERO);
    EXPECT_FALSE(_out->isRunning());
    EXPECT_TRUE(inputEnabled());
}

TEST_F(TransitionCustomTest, FilesGivenInsteadOfADescriptionRunWhenItStarts) {
    start(TransitionCustom::create(_in, "framework/scene/in_actions", "framework/scene/out_actions", false));
    EXPECT_FALSE(static_cast<TransitionCustom*>(director()->getRunningScene())->isInSceneOnTop());
    tick(0.1f);
    // One eighth of 750 is 93.75; after 0.1 s _out must be within 1 of that, which shows that its
    // own action file is running.
    EXPECT_NEAR(_out->getPositionX(), kVisibleWidth / 8, 1);
    tick(0.2f);
    EXPECT_EQ(director()->getRunningScene(), _in);
    EXPECT_EQ(_in->getPosition(), Vec2::ZERO);
    EXPECT_TRUE(inputEnabled());
}

// --- the safeguard ---

struct NeverFinishCase {
    // The label becomes part of the test name, where GoogleTest does not accept the slashes of the
    // path in name.
    const char* label;
    const char* name;
};
void PrintTo(const NeverFinishCase& c, std::ostream* os) { *os << c.label; }

class TransitionSafeguardTest : public TransitionCustomTest, public ::testing::WithParamInterface<NeverFinishCase> {};

// A description that fails to end the transition must leave the same state as a normal run: new
// scene at the origin, input on, kept node handed over. Without the safeguard the game would stay
// inside the transition with input off.
TEST_P(TransitionSafeguardTest, FinishesAtOnceWithTheSceneInPlace) {
    // The capture has to exist before start, because the message is logged while the transition
    // enters.
    engine::LogCapture log;
    Vec2 kept(40, 60);
    engine::Node* node = keptNode(kept);
    start(TransitionCustom::create(_in, GetParam().name));
    EXPECT_TRUE(log.contains("finishes at once"));
    // Finishing at once still takes one more frame: start has just seen the transition as the
    // running scene, and this tick puts _in there.
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), _in);
    EXPECT_EQ(_in->getPosition(), Vec2::ZERO);
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(node->getParent(), _in);
    EXPECT_EQ(node->getPosition(), kept);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, TransitionSafeguardTest,
                         ::testing::Values(NeverFinishCase{"Missing", "framework/scene/missing"},
                                           NeverFinishCase{"OtherRoot", "framework/scene/other_root"},
                                           NeverFinishCase{"NoSceneIn", "framework/scene/no_in"},
                                           NeverFinishCase{"NoFinishCall", "framework/scene/no_finish"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TransitionCustomTest, WithoutDescriptionOrFilesFinishesAtOnce) {
    engine::LogCapture log;
    start(TransitionCustom::create(_in, "", "", true));
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), _in);
    EXPECT_TRUE(inputEnabled());
    EXPECT_TRUE(log.contains("finishes at once"));
}

// --- kept nodes ---

TEST_F(TransitionCustomTest, KeptNodeOnTopMovesAsItStartsAndKeepsItsScreenPlace) {
    Vec2 place(120, 300);
    engine::Node* node = keptNode(place);
    // The node changes parent in the first frame and keeps its local position, although _in still
    // stands at x = -750. On screen it is at 120 - 750 = -630 now and is back at 120 once _in
    // arrives at 0.
    start(TransitionCustom::create(_in, kLoading));
    EXPECT_EQ(node->getParent(), _in);
    EXPECT_EQ(node->getLocalZOrder(), 500);
    EXPECT_EQ(node->getPosition(), place) << "where it stood, relative to the scene";
    EXPECT_FALSE(TransitionKeepList::contains(node));

    tick(0.5f);
    ASSERT_EQ(director()->getRunningScene(), _in);
    EXPECT_EQ(node->convertToWorldSpace(Vec2::ZERO), place);
    EXPECT_TRUE(node->isRunning());
}

TEST_F(TransitionCustomTest, KeptNodeBelowMovesOnlyAtTheFinish) {
    Vec2 place(0, 0);
    engine::Node* node = keptNode(place);
    // Here the old scene stays on top, so the node remains with it during the movement; changing
    // parent earlier would put it behind the old scene.
    start(TransitionCustom::create(_in, "framework/scene/below"));
    EXPECT_EQ(node->getParent(), _out);
    tick(0.1f);
    EXPECT_EQ(node->getParent(), _out);
    tick(0.2f);
    ASSERT_EQ(director()->getRunningScene(), _in);
    EXPECT_EQ(node->getParent(), _in);
    EXPECT_EQ(node->convertToWorldSpace(Vec2::ZERO), place);
    EXPECT_EQ(node->getLocalZOrder(), 500);
}

TEST_F(TransitionCustomTest, KeptNodeIsCarriedThroughOneTransitionPerListing) {
    engine::RefPtr<engine::Node> node(keptNode(Vec2(10, 10)));
    start(TransitionCustom::create(_in, kLoading));
    tick(0.5f);
    ASSERT_EQ(node->getParent(), _in);

    Scene* third = Scene::create();
    // The first transition used up the listing, so this one leaves the node in _in, which is now
    // the outgoing scene.
    start(TransitionCustom::create(third, kLoading));
    tick(0.5f);
    ASSERT_EQ(director()->getRunningScene(), third);
    EXPECT_EQ(node->getParent(), _in.get()) << "not listed again, so left behind";
}

TEST_F(TransitionCustomTest, KeepListAddsOnceAndRemovesTheFirstOccurrence) {
    engine::Node* node = engine::Node::create();
    TransitionKeepList::add(node);
    TransitionKeepList::add(node);
    TransitionKeepList::add(nullptr);
    // The repeated add and the null are both ignored, which leaves 1. Had the duplicate been
    // stored, a single remove would not empty the list.
    EXPECT_EQ(TransitionKeepList::size(), 1u);
    TransitionKeepList::remove(node);
    EXPECT_FALSE(TransitionKeepList::contains(node));
    EXPECT_EQ(TransitionKeepList::size(), 0u);
}

// --- fixed slides ---

struct SlideCase {
    const char* label;
    engine::TransitionScene* (*create)(float duration, Scene* scene);
    // The sign also fixes the way the old scene goes, since it moves by -startX.
    float startX;  // of the incoming scene
};
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.label; }

class TransitionSlideTest : public TransitionCustomTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(TransitionSlideTest, BothScenesMoveOneWidthAndTheNewOneTakesOver) {
    const SlideCase& c = GetParam();
    // At 0.2 s of 0.4 s the movement is half done: for PushIn _in is at 750 / 2 = 375 and _out at
    // -375. The next tick brings the total to 0.45 s, a little past the end, so the takeover does
    // not hang on the exact last frame.
    start(c.create(0.4f, _in));
    EXPECT_FLOAT_EQ(_in->getPositionX(), c.startX);
    EXPECT_TRUE(static_cast<engine::TransitionScene*>(director()->getRunningScene())->isInSceneOnTop());
    tick(0.2f);
    EXPECT_NEAR(_in->getPositionX(), c.startX / 2, 0.5f);
    EXPECT_NEAR(_out->getPositionX(), -c.startX / 2, 0.5f);
    tick(0.25f);
    EXPECT_EQ(director()->getRunningScene(), _in);
    EXPECT_NEAR(_in->getPositionX(), 0, 1e-3f);
    EXPECT_TRUE(inputEnabled());
}

// The lambdas capture nothing and so convert to the function pointer. They spell out the base
// class as return type because a lambda returning the derived pointer would not convert.
INSTANTIATE_TEST_SUITE_P(
    Slides, TransitionSlideTest,
    ::testing::Values(
        SlideCase{"PushIn", [](float d, Scene* s) -> engine::TransitionScene* { return TransitionPushIn::create(d, s); },
                  kVisibleWidth},
        SlideCase{"PopOut", [](float d, Scene* s) -> engine::TransitionScene* { return TransitionPopOut::create(d, s); },
                  -kVisibleWidth}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TransitionCustomTest, SlidesRefuseANegativeDurationOrNoScene) {
    engine::LogCapture log;
    EXPECT_EQ(TransitionPushIn::create(-1, _in), nullptr);
    EXPECT_EQ(TransitionPopOut::create(0.3f, nullptr), nullptr);
}

}  // namespace
}  // namespace kavren
