// The loading overlay: one live overlay per scene, timed and immediate dismissal, the growing
// dots, its place above the dialogs, and its ride through the scene change into the new scene.
#include <string>
#include <vector>

#include "Classes/Daisy.h"
#include "Classes/ZindleTransitionLayer.h"
#include "engine/base/Director.h"
#include "engine/scene/Transition.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "framework/scene/TransitionCustom.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/spine/ZarvickSpine.h"
#include "framework/widget/FlatButton.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec2;

// Looks at direct children and goes by type, not by name. It therefore also counts an overlay that
// is waiting for its timed dismissal, which findTransitionLayer no longer returns.
std::vector<ZindleTransitionLayer*> overlaysOf(engine::Node* scene) {
    std::vector<ZindleTransitionLayer*> found;
    for (engine::Node* child : scene->getChildren())
        if (auto* overlay = dynamic_cast<ZindleTransitionLayer*>(child)) found.push_back(overlay);
    return found;
}

class ZindleTransitionLayerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
    }
    engine::Scene* _scene = nullptr;
};

using ZindleTransitionLayerWithoutSceneTest = engine::test::EngineTest;

// This fixture runs no scene, so each static call has to cope with having no parent for an overlay
// and none to find.
TEST_F(ZindleTransitionLayerWithoutSceneTest, NothingIsShownOrDismissed) {
    ZindleTransitionLayer::show();
    ZindleTransitionLayer::dismissDelayed(0.1f);
    ZindleTransitionLayer::dismissNoAnimation();
    EXPECT_EQ(findTransitionLayer(), nullptr);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(ZindleTransitionLayerTest, TwoShowsLeaveOneOverlayAtZ1001KeptForTheTransition) {
    ZindleTransitionLayer::show();
    // The second call must find the overlay of the first and leave it in place.
    ZindleTransitionLayer::show();
    auto overlays = overlaysOf(_scene);
    ASSERT_EQ(overlays.size(), 1u);
    ZindleTransitionLayer* overlay = overlays[0];
    EXPECT_EQ(findTransitionLayer(), overlay);
    EXPECT_EQ(overlay->getName(), "zindle_trans");
    // Dialogs sit at 500, so this order keeps the overlay above them.
    EXPECT_EQ(overlay->getLocalZOrder(), 1001);
    EXPECT_TRUE(overlay->isKeptDuringTransition());
    // Both opacities are read straight after the calls, with no tick in between.
    EXPECT_EQ(overlay->getOpacity(), 0);
    EXPECT_EQ(overlay->getBgOpacity(), 0);
}

TEST_F(ZindleTransitionLayerTest, AShowAfterATimedDismissalBuildsAFreshOverlayWhileTheFirstWaits) {
    ZindleTransitionLayer::show();
    // The reference keeps the overlay alive after the scene drops it, so its parent can still be
    // read at the end.
    engine::RefPtr<ZindleTransitionLayer> first(findTransitionLayer());
    ZindleTransitionLayer::dismissDelayed(1.0f);
    // The timed dismissal gives up the name at once, long before the overlay goes. From then on
    // the lookup finds nothing, so the next show builds a second overlay beside the waiting one.
    EXPECT_EQ(first->getName(), "");
    EXPECT_EQ(findTransitionLayer(), nullptr);
    ZindleTransitionLayer::show();
    ZindleTransitionLayer* second = findTransitionLayer();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(overlaysOf(_scene).size(), 2u);
    // 0.9 s is short of the 1.0 s timer and the next tick passes it at 1.1 s. Only the first
    // overlay may leave then.
    tick(0.9f);
    EXPECT_EQ(first->getParent(), _scene);
    tick(0.2f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(findTransitionLayer(), second);
    EXPECT_EQ(overlaysOf(_scene).size(), 1u);
}

TEST_F(ZindleTransitionLayerTest, NoImmediateDismissalAfterATimedOneAndTheTimerStillRuns) {
    ZindleTransitionLayer::show();
    engine::RefPtr<ZindleTransitionLayer> overlay(findTransitionLayer());
    ZindleTransitionLayer::dismissDelayed(0.5f);
    // The timed call has already taken the overlay out of the lookup, so this call finds nothing
    // to remove and leaves the timer alone.
    ZindleTransitionLayer::dismissNoAnimation();
    EXPECT_EQ(overlay->getParent(), _scene);
    // Checks just before the 0.5 s timer, at 0.45 s, and just after it, at 0.55 s.
    tick(0.45f);
    EXPECT_EQ(overlay->getParent(), _scene);
    tick(0.1f);
    EXPECT_EQ(overlay->getParent(), nullptr);
}

TEST_F(ZindleTransitionLayerTest, AnImmediateDismissalRemovesTheOverlayAtOnce) {
    ZindleTransitionLayer::show();
    engine::RefPtr<ZindleTransitionLayer> overlay(findTransitionLayer());
    ZindleTransitionLayer::dismissNoAnimation();
    // No tick is needed: the overlay leaves its parent within the call.
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(findTransitionLayer(), nullptr);
    // The mark that would carry it through a scene change has to go as well.
    EXPECT_FALSE(overlay->isKeptDuringTransition());
}

TEST_F(ZindleTransitionLayerTest, TheLoadingPictureDogAndLabelStandAroundTheCentre) {
    ZindleTransitionLayer::show();
    ZindleTransitionLayer* overlay = findTransitionLayer();
    const engine::Size visible = director()->getVisibleSize();
    const Vec2 centre(visible.width / 2, visible.height / 2);
    engine::Node* content = overlay->getContent();
    ASSERT_NE(content, nullptr);
    const auto& parts = content->getChildren();
    // The order of the children is also the drawing order among equals: picture, dog background,
    // dog, label. The index checks below rely on it.
    ASSERT_EQ(parts.size(), 4u);
    auto* background = dynamic_cast<engine::Sprite*>(parts.at(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getResourceName(), "res/bg_loading.astc");
    EXPECT_EQ(background->getPosition(), centre);
    auto* dogBackground = dynamic_cast<engine::Sprite*>(parts.at(1));
    ASSERT_NE(dogBackground, nullptr);
    EXPECT_EQ(dogBackground->getResourceName(), "common/img_dog_bg.png");
    // The dog and its background share a point 200 above the centre, and the label stands 200
    // below it.
    EXPECT_EQ(dogBackground->getPosition(), centre + Vec2(0, 200));
    auto* dog = dynamic_cast<Daisy*>(parts.at(2));
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->getPlace(), Daisy::kPlaceLoading);
    EXPECT_EQ(dog->getPosition(), centre + Vec2(0, 200));
    auto* entry = dog->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack);
    // getCurrent gives null when nothing plays on the track, so this must hold before the entry is
    // read.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getAnimation()->getName(), "loading_loop");
    EXPECT_TRUE(entry->getLoop());

    engine::Label* label = overlay->getLoadingLabel();
    ASSERT_EQ(parts.at(3), label);
    EXPECT_EQ(label->getString(), "LOADING");
    // The anchor is on the left edge, yet the label is centred, so its x has to be the centre less
    // half the width of the bare word. Dots added later then extend it to the right without moving
    // the word.
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_NEAR(label->getPositionX() + label->getContentSize().width / 2, centre.x, 0.01f);
    EXPECT_FLOAT_EQ(label->getPositionY(), centre.y - 200);
    EXPECT_EQ(label->getOutlineColor(), engine::Color4B(102, 42, 6, 255));
    EXPECT_FLOAT_EQ(label->getOutlineSize(), 2);
}

TEST_F(ZindleTransitionLayerTest, TheDotsGrowEveryHalfSecondAndStartAgainEveryTwo) {
    ZindleTransitionLayer::show();
    ZindleTransitionLayer* overlay = findTransitionLayer();
    const float left = overlay->getLoadingLabel()->getPositionX();
    // One entry for each half second from 0.5 s on. Three dots are reached at 1.5 s, the bare word
    // returns at 2.0 s, and the count starts again at 2.5 s.
    const char* expected[] = {"LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING.", "LOADING.."};
    tick(0.45f);
    EXPECT_EQ(overlay->getLoadingLabel()->getString(), "LOADING");
    // Together with the 0.45 s before, this reaches the first change at 0.5 s.
    tick(0.05f);
    for (const char* text : expected) {
        EXPECT_EQ(overlay->getLoadingLabel()->getString(), text);
        // The label must not be centred again as its text grows, or the word would jump with every
        // dot.
        EXPECT_FLOAT_EQ(overlay->getLoadingLabel()->getPositionX(), left);
        tick(0.5f);
    }
}

TEST_F(ZindleTransitionLayerTest, TheOverlaySwallowsTouchesAndKeysAndNeitherDismissesIt) {
    ZindleTransitionLayer::show();
    engine::RefPtr<ZindleTransitionLayer> overlay(findTransitionLayer());
    EXPECT_FALSE(overlay->isDismissOnTouchOutside());
    EXPECT_FALSE(overlay->isDismissOnBackKey());
    tap({20, 20});
    keyBack();
    // Gives a dismissal started by the tap or the key time to show before the checks.
    tick(1.0f);
    EXPECT_EQ(overlay->getParent(), _scene);
    EXPECT_FALSE(overlay->isDismissing());
}

TEST_F(ZindleTransitionLayerTest, AboveADialogAt500TheDialogsButtonNoLongerAnswers) {
    auto* dialog = kavren::show<kavren::DialogBase>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getLocalZOrder(), 500);
    int clicks = 0;
    auto* button = kavren::make<kavren::FlatButton>(dialog, std::string("demo/icon_play.png"));
    button->setPosition(375, 600);
    button->setCallBack([&] { ++clicks; });
    tick(1.0f);
    tapNode(button);
    // The button has to answer once without the overlay; otherwise an unchanged count later would
    // prove nothing.
    ASSERT_EQ(clicks, 1);
    tick(1.0f);

    ZindleTransitionLayer::show();
    EXPECT_GT(findTransitionLayer()->getLocalZOrder(), dialog->getLocalZOrder());
    // Taps once right after the show and again a second later, so the overlay has to block touches
    // from its first moment and keep doing so.
    tapNode(button);
    tick(1.0f);
    tapNode(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dialog->getParent(), _scene);
}

TEST_F(ZindleTransitionLayerTest, TheSceneChangeCarriesTheOverlayIntoTheNewSceneWithItsTimersRunning) {
    ZindleTransitionLayer::show();
    engine::RefPtr<ZindleTransitionLayer> overlay(findTransitionLayer());
    engine::RefPtr<engine::Scene> next(engine::Scene::create());
    auto* transition = kavren::TransitionCustom::create(next.get(), "trans/trans_loading");
    ASSERT_NE(transition, nullptr);
    director()->replaceScene(transition);
    tick(0.1f);
    ASSERT_NE(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
    // The overlay already belongs to the new scene while the transition is still the running one.
    EXPECT_EQ(overlay->getParent(), next.get());
    // During the change, the overlay is looked for where a show would put it: the new scene.
    EXPECT_EQ(findTransitionLayer(), overlay.get());
    ZindleTransitionLayer::show();
    // Since the lookup follows the overlay into the new scene, a show during the change adds no
    // second one.
    EXPECT_EQ(overlaysOf(next.get()).size(), 1u);
    // The 1.5 s start here, 0.1 s after the change began, and run partly during the transition and
    // partly after it.
    ZindleTransitionLayer::dismissDelayed(1.5f);
    EXPECT_EQ(overlay->getName(), "");

    tick(0.5f);
    EXPECT_EQ(director()->getRunningScene(), next.get());
    EXPECT_EQ(overlay->getParent(), next.get());
    EXPECT_EQ(overlay->getPosition(), Vec2(0, 0));
    // The overlay has lived for 0.6 s and shows one dot; at 1.1 s it shows two. The count goes on
    // through the change of parent.
    EXPECT_EQ(overlay->getLoadingLabel()->getString(), "LOADING.");
    tick(0.5f);
    EXPECT_EQ(overlay->getLoadingLabel()->getString(), "LOADING..");
    // 1.0 s of the 1.5 s have passed. The timer must have survived the move, or the overlay would
    // never leave the new scene.
    EXPECT_TRUE(overlay->isScheduled(ZindleTransitionLayer::kDismissTimerKey));
    // Brings the time since the dismissal call to 1.55 s, just past the timer.
    tick(0.55f);
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(overlaysOf(next.get()).size(), 0u);
}

}  // namespace
