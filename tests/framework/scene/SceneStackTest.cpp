// The scene stack and saved scene states: what the stack holds, how long popped states live,
// what a state keeps, and how a state rebuilds its scene.
#include <map>

#include "engine/base/Log.h"
#include "framework/base/Kavren.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/scene/SceneStack.h"
#include "tests/framework/scene/ProbeScenes.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using test::FailingScene;
using test::ProbeLevelScene;

// Tells its owner when it is destroyed.
class Flag : public engine::Ref {
public:
    // Autoreleases itself, so a plain `new Flag` needs no release from the caller: it lives on
    // past the frame only if something retains it.
    explicit Flag(bool* destroyed) : _destroyed(destroyed) { autorelease(); }
    ~Flag() override { *_destroyed = true; }

private:
    // Not owned; the bool must outlive the flag, since the destructor writes to it.
    bool* _destroyed;
};

class SceneStackTest : public engine::test::EngineTest {
protected:
    void TearDown() override {
        // The stack is global, so states left on it would show up in the next test.
        SceneStack::globalStack.popToRoot();
        EngineTest::TearDown();
    }
    // A state whose value `Flag` reports the state's destruction (the state releases it).
    SceneState* flaggedState(bool* destroyed) {
        // A null factory is enough here, because these states are held and released but not
        // restored.
        SceneState* state = SceneState::create(nullptr);
        state->setValue("flag", new Flag(destroyed));
        return state;
    }
    SceneStack& stack() { return SceneStack::globalStack; }
};

TEST_F(SceneStackTest, EmptyStackGivesNullAndPushedStatesComeBackNewestFirst) {
    EXPECT_EQ(stack().top(), nullptr);
    EXPECT_EQ(stack().pop(), nullptr);
    // Pushing null is ignored, so a null from pop() means an empty stack and not a stored null.
    stack().push(nullptr);
    EXPECT_TRUE(stack().empty());

    SceneState* first = SceneState::create(nullptr);
    SceneState* second = SceneState::create(nullptr);
    stack().push(first);
    stack().push(second);
    EXPECT_EQ(stack().size(), 2u);
    EXPECT_EQ(stack().top(), second);
    EXPECT_EQ(stack().pop(), second);
    EXPECT_EQ(stack().top(), first);
    EXPECT_EQ(stack().pop(), first);
    EXPECT_EQ(stack().pop(), nullptr);
    EXPECT_TRUE(stack().empty());
}

TEST_F(SceneStackTest, StackKeepsStatesAndPoppedOnesLiveUntilTheFrameEndsUnlessRetained) {
    bool destroyed[3] = {false, false, false};
    // Taken by reference so that each state reports to its own array element; destroyed[2] belongs
    // to the top.
    for (bool& d : destroyed) stack().push(flaggedState(&d));
    tick(0);  // the creation's autorelease is drained: only the stack holds them now
    for (bool d : destroyed) EXPECT_FALSE(d);

    engine::RefPtr<SceneState> kept(stack().top());
    // Empties the stack completely, the bottom state included.
    stack().popToRoot();
    EXPECT_TRUE(stack().empty());
    for (bool d : destroyed) EXPECT_FALSE(d) << "popped states live until the frame ends";

    tick(0);
    EXPECT_TRUE(destroyed[0]);
    EXPECT_TRUE(destroyed[1]);
    EXPECT_FALSE(destroyed[2]) << "the caller retained the top state";
    // The pool was drained by the tick above, so this drops the last reference and the state dies
    // at once.
    kept.reset();
    EXPECT_TRUE(destroyed[2]);
}

TEST_F(SceneStackTest, StateKeepsObjectsByKeyAndPlainValuesAsJson) {
    bool firstGone = false, secondGone = false;
    engine::RefPtr<SceneState> state(SceneState::create(nullptr));
    state->setValue("data", new Flag(&firstGone));
    state->setValue("data", new Flag(&secondGone));
    // The replaced flag still has its creation's autorelease pending, so it is not destroyed until
    // this drain.
    tick(0);
    EXPECT_TRUE(firstGone) << "a replaced value is released";
    EXPECT_FALSE(secondGone);
    EXPECT_NE(state->getValue<Flag>("data"), nullptr);
    EXPECT_EQ(state->getValue<SceneState>("data"), nullptr) << "another type reads as null";
    EXPECT_EQ(state->getValue("absent"), nullptr);
    // Storing null removes the entry, and with no autorelease left the flag is destroyed
    // immediately.
    state->setValue("data", nullptr);
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(state->getValue("data"), nullptr);

    EXPECT_TRUE(state->getJson().is_null());
    // A map with keys that are not strings becomes an array of pairs in key order, so {3, 1} comes
    // out with 1 first.
    state->putValue("p", std::map<int, float>{{3, 2.5f}, {1, 0.5f}});
    state->getJson()["c"] = 5;
    EXPECT_EQ(state->getJson()["p"], nlohmann::json::parse("[[1, 0.5], [3, 2.5]]"));
    // Replaces "p" alone; "c", written straight through the reference from getJson(), stays.
    state->putValue("p", 7);
    EXPECT_EQ(state->getJson()["p"], 7);
    EXPECT_EQ(state->getJson()["c"], 5);
}

TEST_F(SceneStackTest, StateRebuildsItsSceneOrGivesNull) {
    ProbeLevelScene* level = create<ProbeLevelScene>(9);
    ASSERT_NE(level, nullptr);
    auto* rebuilt = dynamic_cast<ProbeLevelScene*>(level->getState()->restore());
    ASSERT_NE(rebuilt, nullptr);
    // Both scenes are still alive here, so different addresses do prove a new object.
    EXPECT_NE(rebuilt, level);
    EXPECT_TRUE(rebuilt->restored());
    // The 9 travelled through the state's json; a missing "level" would have read as -1.
    EXPECT_EQ(rebuilt->level(), 9);

    engine::LogCapture log;
    // Two ways to get null: this scene's init() refuses, while the state below has no factory to
    // call and logs that.
    EXPECT_EQ(makeState<FailingScene>()->restore(), nullptr);
    EXPECT_EQ(SceneState::create(nullptr)->restore(), nullptr);
    EXPECT_TRUE(log.contains("no factory"));
}

TEST_F(SceneStackTest, SetContentBuildsTheNamedLayoutIntoTheScene) {
    ProbeLevelScene* level = create<ProbeLevelScene>(1);
    level->setContent("panel");
    engine::Node* panel = findChildById(level, "panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), level);
    // Looked up under the panel and not the scene, which shows that the layout's nesting is kept.
    EXPECT_NE(findChildById(panel, "tail"), nullptr);
}

}  // namespace
}  // namespace kavren
