// Moving between scenes as the game does: opening a scene over a stateful one saves its state,
// going back rebuilds it, going back with nothing saved opens a fresh home scene, and a scene
// or transition that cannot be made changes nothing.
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/scene/TransitionCustom.h"
#include "tests/framework/scene/ProbeScenes.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using test::FailingScene;
using test::ProbeHomeScene;
using test::ProbeLevelScene;

constexpr const char* kLoading = "trans/trans_loading";

class SceneNavigationTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _home = create<ProbeHomeScene>(static_cast<SceneState*>(nullptr));
        director()->runWithScene(_home);
        tick(0);
    }
    void TearDown() override {
        SceneStack::globalStack.popToRoot();
        EngineTest::TearDown();
    }
    // Lets a started transition play to its end.
    void settle() { tick(1.0f); }
    size_t stackSize() const { return SceneStack::globalStack.size(); }
    engine::Scene* running() const { return director()->getRunningScene(); }

    ProbeHomeScene* _home = nullptr;
};

TEST_F(SceneNavigationTest, PushSavesTheStateAndBackRebuildsTheSceneFromIt) {
    ProbeLevelScene* level = pushSceneWithAnim<ProbeLevelScene>(kLoading, 7);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(stackSize(), 1u);
    tick(0);
    EXPECT_NE(dynamic_cast<TransitionCustom*>(running()), nullptr);
    settle();
    ASSERT_EQ(running(), level);
    EXPECT_EQ(level->level(), 7);

    // From the level, another level over it: two saved states.
    ASSERT_NE(pushSceneWithAnim<ProbeLevelScene>(kLoading, 8), nullptr);
    settle();
    EXPECT_EQ(stackSize(), 2u);

    auto* back = dynamic_cast<ProbeLevelScene*>(popSceneWithAnim<ProbeHomeScene>(kLoading));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->restored());
    EXPECT_EQ(back->level(), 7);
    EXPECT_EQ(stackSize(), 1u);
    settle();
    EXPECT_EQ(running(), back);

    auto* home = dynamic_cast<ProbeHomeScene*>(popSceneWithAnim<ProbeHomeScene>(kLoading));
    ASSERT_NE(home, nullptr);
    // Rebuilt from its saved state (the first home scene was made without one); comparing
    // addresses would not tell, since the new scene may reuse the freed one's memory.
    EXPECT_TRUE(home->restored());
    EXPECT_EQ(stackSize(), 0u);
    settle();
    EXPECT_EQ(running(), home);
}

TEST_F(SceneNavigationTest, BackWithAnEmptyStackOpensAFreshHomeScene) {
    auto* home = dynamic_cast<ProbeHomeScene*>(popSceneWithAnim<ProbeHomeScene>(kLoading));
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->restored());
    EXPECT_EQ(stackSize(), 0u);
    settle();
    EXPECT_EQ(running(), home);
}

TEST_F(SceneNavigationTest, BackToAStateThatDoesNotRestoreOpensAFreshHomeScene) {
    SceneStack::globalStack.push(makeState<FailingScene>());
    engine::LogCapture log;
    auto* home = dynamic_cast<ProbeHomeScene*>(popSceneWithAnim<ProbeHomeScene>(kLoading));
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->restored());
    EXPECT_EQ(stackSize(), 0u);
    EXPECT_TRUE(log.contains("did not restore"));
    settle();
    EXPECT_EQ(running(), home);
}

TEST_F(SceneNavigationTest, BackWithNoSceneAtAllReplacesNothing) {
    EXPECT_EQ(popSceneWithAnim(kLoading, [] { return static_cast<engine::Scene*>(nullptr); }), nullptr);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    settle();
    EXPECT_EQ(running(), _home);
}

TEST_F(SceneNavigationTest, AFailedPushLeavesTheStackAndTheScreenAsTheyWere) {
    engine::LogCapture log;
    EXPECT_EQ(pushSceneWithAnim<FailingScene>(kLoading, 1), nullptr);
    EXPECT_EQ(stackSize(), 0u);
    EXPECT_EQ(director()->getNextScene(), nullptr);

    // The scene is made but no transition into it can be: the running scene itself.
    EXPECT_FALSE(pushSceneWithTransition(_home, kLoading));
    EXPECT_EQ(stackSize(), 0u);
    settle();
    EXPECT_EQ(running(), _home);
}

TEST_F(SceneNavigationTest, PushFromASceneWithoutStateSavesNothing) {
    director()->replaceScene(engine::Scene::create());
    tick(0);
    ASSERT_NE(pushSceneWithAnim<ProbeLevelScene>(kLoading, 3), nullptr);
    EXPECT_EQ(stackSize(), 0u);
    settle();
    EXPECT_NE(dynamic_cast<ProbeLevelScene*>(running()), nullptr);
}

}  // namespace
}  // namespace kavren
