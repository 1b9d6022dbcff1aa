// Dialogs kept during a scene transition: carried into the incoming scene once, at z 500, where
// they stood on screen, counted and listening again.
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "framework/scene/TransitionCustom.h"
#include "framework/scene/TransitionKeepList.h"
#include "tests/framework/dialog/DialogTestSupport.h"

namespace kavren::test {
namespace {

using engine::Vec2;

class DialogTransitionTest : public DialogTest {
protected:
    // Runs the game's transition into a new scene until it has settled; the new scene.
    engine::Scene* transit() {
        engine::Scene* next = engine::Scene::create();
        auto* transition = TransitionCustom::create(next, "trans/trans_loading");
        EXPECT_NE(transition, nullptr);
        if (!transition) return nullptr;
        director()->replaceScene(transition);
        tick(1);
        EXPECT_EQ(director()->getRunningScene(), next);
        return next;
    }

    // Where the content's box lies on screen.
    static engine::Rect screenBox(engine::Node* content) {
        engine::Rect box = content->getBoundingBox();
        Vec2 origin = content->getParent()->convertToWorldSpace(box.origin);
        return {origin, box.size};
    }
};

TEST_F(DialogTransitionTest, AKeptDialogSurvivesExactlyOneTransitionWhereItStood) {
    ProbeDialog* kept = showSettled({.touchOutside = true});
    ProbeDialog* dropped = showSettled();
    kept->setKeepDuringTransition();
    kept->setKeepDuringTransition();  // listed once
    EXPECT_TRUE(kept->isKeptDuringTransition());
    EXPECT_EQ(TransitionKeepList::size(), 1u);
    const engine::Rect before = screenBox(kept->getContent());
    ASSERT_EQ(DialogBase::getShowingCount(), 2);

    engine::Scene* next = transit();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(kept->getParent(), next);
    EXPECT_EQ(kept->getLocalZOrder(), kDialogZOrder);
    EXPECT_EQ(kept->getPosition(), Vec2::ZERO);
    EXPECT_EQ(screenBox(kept->getContent()), before);
    EXPECT_FALSE(kept->isKeptDuringTransition());
    EXPECT_FALSE(dropped->isRunning());
    EXPECT_EQ(DialogBase::getShowingCount(), 1);

    // Listening again in its new scene, with the outside test where the player sees it.
    tap(inside());
    EXPECT_FALSE(kept->isDismissing());

    // Not listed again, it goes with its scene at the next transition.
    engine::Scene* last = transit();
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(kept->isRunning());
    EXPECT_NE(kept->getParent(), last);
    EXPECT_EQ(DialogBase::getShowingCount(), 0);
}

TEST_F(DialogTransitionTest, TheOutsideTouchHoldsInTheNewScene) {
    ProbeDialog* kept = showSettled({.touchOutside = true});
    kept->setKeepDuringTransition();
    ASSERT_NE(transit(), nullptr);
    tap(inside());
    EXPECT_FALSE(kept->isDismissing());
    tap(outside());
    EXPECT_TRUE(kept->isDismissing());
}

TEST_F(DialogTransitionTest, KeepingAgainCarriesItFurther) {
    ProbeDialog* kept = showSettled();
    kept->setKeepDuringTransition();
    engine::Scene* next = transit();
    kept->setKeepDuringTransition();
    engine::Scene* last = transit();
    ASSERT_TRUE(next && last);
    EXPECT_EQ(kept->getParent(), last);
    EXPECT_EQ(kept->getPosition(), Vec2::ZERO);
    EXPECT_EQ(DialogBase::getShowingCount(), 1);
}

TEST_F(DialogTransitionTest, AMovedDialogKeepsAnimating) {
    ProbeDialog* kept = showDialog({.delay = 0.2f, .style = DialogBase::kAnimSlideFromBottom});
    kept->setKeepDuringTransition();
    ASSERT_NE(transit(), nullptr);
    EXPECT_TRUE(kept->isVisible());
    EXPECT_EQ(kept->getContent()->getPosition(), visibleCentre());
}

TEST_F(DialogTransitionTest, LeavingTheListOnExitOrDestruction) {
    // Removed from its scene before any transition.
    ProbeDialog* shown = showSettled();
    shown->setKeepDuringTransition();
    shown->removeFromParent();
    EXPECT_EQ(TransitionKeepList::size(), 0u);

    // Listed, then destroyed without ever entering a scene: its address must not stay listed.
    auto* unshown = new ProbeDialog();
    unshown->setKeepDuringTransition();
    EXPECT_EQ(TransitionKeepList::size(), 1u);
    unshown->release();
    ASSERT_EQ(TransitionKeepList::size(), 0u);
    DialogBase::transit2NewSceneIfAny(scene);  // nothing left to move
    EXPECT_EQ(DialogBase::getShowingCount(), 0);
}

TEST_F(DialogTransitionTest, Transit2NewSceneIfAnyMovesTheListedDialogsByHand) {
    ProbeDialog* first = showSettled();
    ProbeDialog* second = showSettled();
    first->setKeepDuringTransition();
    second->setKeepDuringTransition();
    engine::Scene* other = engine::Scene::create();
    other->onEnter();
    DialogBase::transit2NewSceneIfAny(other);
    EXPECT_EQ(first->getParent(), other);
    EXPECT_EQ(second->getParent(), other);
    EXPECT_EQ(other->getChildren().at(0), first);  // order kept
    EXPECT_EQ(DialogBase::getShowingCount(), 2);
    EXPECT_EQ(TransitionKeepList::size(), 0u);
    DialogBase::transit2NewSceneIfAny(nullptr);
    other->onExit();
    EXPECT_EQ(DialogBase::getShowingCount(), 0);
    other->cleanup();
}

}  // namespace
}  // namespace kavren::test
