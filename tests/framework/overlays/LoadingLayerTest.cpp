/*
 * Drives a full-screen loading overlay through static show and dismiss calls and checks how it
 * dims, blocks input and leaves. A test puts up a scene with runScene, calls show, moves time with
 * tick and then reads opacities, parents and child counts from the scene tree. The overlay is
 * found by its node name while it stands, but counted by its type, because a leaving overlay gives
 * up the name before it is removed. Two parameterised fixtures repeat one test for both ways of
 * dismissing and for several content layouts.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/label/Label.h"
#include "engine/scene/Transition.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/widget/LoadingLayer.h"
#include "tests/framework/overlays/OverlayProbe.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

using kavren::exp::LoadingLayer;

class LoadingLayerTest : public EngineTest {
protected:
    // The layout path is static, so it outlives the test that set it. Without this reset a later
    // test in the same process would build its overlay from the last path of the content cases.
    void TearDown() override {
        LoadingLayer::setContentLayout(kDefaultLayout);
        EngineTest::TearDown();
    }

    // Gives null both when no child has the name and when the named child is of another type. An
    // overlay that is fading out is not found either, as it no longer has the name.
    static LoadingLayer* overlayOf(Node* scene) {
        return dynamic_cast<LoadingLayer*>(scene->getChildByName(LoadingLayer::kNodeName));
    }
    // Counts direct children by type, so an overlay that has lost its name still counts. Each
    // comparison adds 0 or 1.
    static int overlaysOn(Node* scene) {
        int n = 0;
        for (auto* child : scene->getChildren()) n += dynamic_cast<LoadingLayer*>(child) != nullptr;
        return n;
    }
    static Node* spinnerOf(LoadingLayer* layer) { return kavren::findChildById(layer->getContent(), "spinner"); }

    static constexpr const char* kDefaultLayout = "melvo/layout/loading_layer.xml";
};

TEST_F(LoadingLayerTest, DimsAtOnceAndShowsItsContentOnlyAfterTheDelay) {
    EXPECT_EQ(LoadingLayer::getContentLayout(), kDefaultLayout);
    auto* scene = runScene();
    LoadingLayer::show("Signing in", 0.5f);
    auto* layer = overlayOf(scene);
    ASSERT_NE(layer, nullptr);
    // One above the 1000 that ToastTest expects of a toast, so the overlay covers toasts on the
    // same scene.
    EXPECT_EQ(layer->getLocalZOrder(), 1001);
    // The dim is itself a short fade that starts from clear, reaching its full alpha of 102 by the
    // check at 0.2 s.
    EXPECT_EQ(layer->getFillColor(), Color4B(0, 0, 0, 0));
    EXPECT_EQ(layer->getContentSize(), director()->getVisibleSize());
    ASSERT_NE(layer->getContent(), nullptr);
    auto* label = kavren::findChildById<Label>(layer->getContent(), "label_desc");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Signing in");
    Node* spinner = spinnerOf(layer);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getDisplayedOpacity(), 0);
    // The delayed fade-in is an action with a known tag on the content node. The dismissal test
    // looks for the same tag to see that it was cancelled.
    EXPECT_NE(layer->getContent()->getActionByTag(LoadingLayer::kContentFadeInTag), nullptr);

    tick(0.2f);
    EXPECT_EQ(layer->getFillColor(), Color4B(0, 0, 0, 102));
    EXPECT_EQ(spinner->getDisplayedOpacity(), 0);
    EXPECT_EQ(label->getDisplayedOpacity(), 0);
    // 0.2 + 0.25 = 0.45 s, still short of the 0.5 s delay.
    tick(0.25f);
    EXPECT_EQ(spinner->getDisplayedOpacity(), 0);
    // 0.7 s in all, which leaves 0.2 s after the delay for the content to fade in fully.
    tick(0.25f);
    EXPECT_EQ(spinner->getDisplayedOpacity(), 255);
    EXPECT_EQ(label->getDisplayedOpacity(), 255);
    // The dim does not fade the content while the overlay stands.
    EXPECT_EQ(layer->getFillColor(), Color4B(0, 0, 0, 102));
}

// The second show comes before any frame has run and the third after one, so the check for a
// standing overlay must work at once. The label still reads "first", because a refused show does
// not touch the text either.
TEST_F(LoadingLayerTest, OneOverlayPerScene) {
    auto* scene = runScene();
    LoadingLayer::show("first", 0);
    LoadingLayer::show("second", 0);
    tick(0.1f);
    LoadingLayer::show(0);
    EXPECT_EQ(overlaysOn(scene), 1);
    auto* label = kavren::findChildById<Label>(overlayOf(scene)->getContent(), "label_desc");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "first");
}

// The two calls test different things: show gives way to any child with the name, while dismiss
// also needs the child to be an overlay. The half second of ticking is longer than a fade-out, so
// a wrong removal would have happened by the end.
TEST_F(LoadingLayerTest, AnyNodeOfTheNameHoldsThePlaceButOnlyAnOverlayIsDismissed) {
    auto* scene = runScene();
    auto* other = Node::create();
    scene->addChild(other, 0, LoadingLayer::kNodeName);
    LoadingLayer::show(0);
    EXPECT_EQ(overlaysOn(scene), 0);
    LoadingLayer::dismiss();
    tick(0.5f);
    EXPECT_EQ(other->getParent(), scene);
    EXPECT_EQ(other->getName(), LoadingLayer::kNodeName);
}

enum class Dismissal { Static, Self };
// GoogleTest finds this by argument lookup and prints the word instead of the raw enum value.
void PrintTo(Dismissal d, std::ostream* os) { *os << (d == Dismissal::Static ? "Static" : "Self"); }

class LoadingLayerDismissTest : public LoadingLayerTest, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(LoadingLayerDismissTest, ShowThenDismissAtOnceNeverFadesIn) {
    auto* scene = runScene();
    LoadingLayer::show("Please wait", 0.5f);
    // Dismissal takes the overlay off the scene, so a reference is held here to read its state
    // afterwards.
    RefPtr<LoadingLayer> layer(overlayOf(scene));
    ASSERT_TRUE(layer);
    RefPtr<Node> spinner(spinnerOf(layer));
    ASSERT_TRUE(spinner);
    if (GetParam() == Dismissal::Static)
        LoadingLayer::dismiss();
    else
        layer->dismissSelf();
    EXPECT_TRUE(layer->isDismissing());
    EXPECT_EQ(layer->getContent()->getActionByTag(LoadingLayer::kContentFadeInTag), nullptr);

    // Sixty frames make one second, twice the 0.5 s delay, so the moment at which the content
    // would have appeared lies inside the loop.
    for (int frame = 0; frame < 60; ++frame) {
        tick(1.0f / 60);
        ASSERT_EQ(spinner->getDisplayedOpacity(), 0) << "frame " << frame;
        ASSERT_EQ(layer->getDisplayedOpacity(), 0) << "frame " << frame;
        // Frames count from 0, so ten ticks have passed here. The opacity is 0 throughout and
        // tells nothing about the fade-out, hence the look at the parent, which goes only when the
        // fade has ended.
        if (frame == 9) {
            EXPECT_EQ(layer->getParent(), scene) << "still fading at 1/6 s";
        }
    }
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(overlaysOn(scene), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LoadingLayerDismissTest, ::testing::Values(Dismissal::Static, Dismissal::Self));

TEST_F(LoadingLayerTest, DismissFadesTheWholeOverlayOutAndRemovesIt) {
    auto* scene = runScene();
    LoadingLayer::show("Loading", 0);
    tick(0.5f);
    RefPtr<LoadingLayer> layer(overlayOf(scene));
    ASSERT_TRUE(layer);
    Node* spinner = spinnerOf(layer);
    ASSERT_EQ(spinner->getDisplayedOpacity(), 255);
    LoadingLayer::dismiss();
    tick(0.1f);
    // Strictly between nothing and the full dim of 102, so the fade is part way and the overlay
    // was not just cut off.
    EXPECT_GT(layer->getOpacity(), 0);
    EXPECT_LT(layer->getOpacity(), 102);
    // Cascading now: the content fades with the dim.
    EXPECT_LT(spinner->getDisplayedOpacity(), 102);
    // 0.25 s since the dismissal, by which time the fade-out is over and the overlay has removed
    // itself.
    tick(0.15f);
    EXPECT_EQ(layer->getParent(), nullptr);
    LoadingLayer::dismiss();  // none left: nothing happens
    tick(0.1f);
}

TEST_F(LoadingLayerTest, AShowDuringTheFadeOutGivesAFreshVisibleOverlay) {
    auto* scene = runScene();
    LoadingLayer::show(0);
    tick(0.3f);
    // Keeps the old overlay alive past its removal, so its address can't be reused by the fresh
    // one and the pointer comparison below means something.
    RefPtr<LoadingLayer> leaving(overlayOf(scene));
    LoadingLayer::dismiss();
    tick(0.1f);
    LoadingLayer::show("again", 0);
    auto* fresh = overlayOf(scene);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, leaving.get());
    EXPECT_FALSE(fresh->isDismissing());

    // Long enough for the old overlay to finish leaving and for the new one to reach its full dim
    // and show its content.
    tick(0.5f);
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(overlaysOn(scene), 1);
    EXPECT_EQ(overlayOf(scene), fresh);
    // The layer shows 102 while its spinner shows 255, so a standing overlay does not pass its own
    // opacity down to its children.
    EXPECT_EQ(fresh->getDisplayedOpacity(), 102);
    EXPECT_EQ(spinnerOf(fresh)->getDisplayedOpacity(), 255);
}

TEST_F(LoadingLayerTest, DuringATransitionTheOverlayGoesOnTheIncomingScene) {
    auto* outgoing = runScene();
    auto* incoming = Scene::create();
    auto* transition = TransitionScene::create(1, incoming);
    director()->replaceScene(transition);
    // The replacement takes effect on the next frame, so a frame of zero length is run to make the
    // transition the running scene.
    tick(0);
    ASSERT_EQ(director()->getRunningScene(), transition);

    LoadingLayer::show("next", 0);
    // The second call has to look for a standing overlay on the incoming scene as well, or there
    // would be two.
    LoadingLayer::show("again", 0);
    EXPECT_EQ(overlaysOn(incoming), 1);
    EXPECT_EQ(overlaysOn(outgoing), 0);
    EXPECT_EQ(overlaysOn(transition), 0);
    LoadingLayer::dismiss();
    EXPECT_TRUE(overlayOf(incoming) == nullptr);
    EXPECT_EQ(overlaysOn(incoming), 1);  // leaving, nameless
}

TEST_F(LoadingLayerTest, BlocksTouchesAndBackKeysUntilItIsGone) {
    auto* scene = runScene();
    auto* below = OverlayProbe::create(scene);
    // With a delay of 1 s the content is still hidden at the first tap, which shows that blocking
    // starts with show and not with the content.
    LoadingLayer::show(1);
    tap({375, 800});
    keyBack();
    EXPECT_EQ(below->touchesBegan, 0);
    EXPECT_EQ(below->keysReleased, 0);
    LoadingLayer::dismiss();
    // Part way through the fade-out, where touches must still be stopped.
    tick(0.1f);
    tap({375, 800});
    EXPECT_EQ(below->touchesBegan, 0);
    // 0.3 s after the dismissal the overlay is gone, so the probe gets its first touch and key.
    tick(0.2f);
    tap({375, 800});
    keyBack();
    EXPECT_EQ(below->touchesBegan, 1);
    EXPECT_EQ(below->keysReleased, 1);
}

// What a layout path should lead to: content tells whether getContent is non-null, and label
// whether "label_desc" is found in it. The label flag is not looked at when there is no content.
struct ContentCase {
    const char* layout;
    bool content;
    bool label;
    friend std::ostream& operator<<(std::ostream& out, const ContentCase& c) { return out << c.layout; }
};

class LoadingLayerContentTest : public LoadingLayerTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(LoadingLayerContentTest, WithoutUsableContentTheOverlayStillDimsAndBlocks) {
    const ContentCase& c = GetParam();
    // Has to come before show, which builds the content from the path set at that time.
    LoadingLayer::setContentLayout(c.layout);
    auto* scene = runScene();
    auto* below = OverlayProbe::create(scene);
    LoadingLayer::show("text", 0.2f);
    auto* layer = overlayOf(scene);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContent() != nullptr, c.content);
    if (layer->getContent()) {
        auto* label = kavren::findChildById<Label>(layer->getContent(), "label_desc");
        EXPECT_EQ(label != nullptr, c.label);
        EXPECT_EQ(layer->getContent()->getDisplayedOpacity(), 0);
    }
    // Past the 0.2 s delay with 0.3 s to spare for the fade-in.
    tick(0.5f);
    EXPECT_EQ(layer->getDisplayedOpacity(), 102);
    if (layer->getContent()) {
        EXPECT_EQ(layer->getContent()->getDisplayedOpacity(), 255);
    }
    // Asked in all four cases, so the blocking may not depend on the layout having loaded.
    tap({100, 100});
    EXPECT_EQ(below->touchesBegan, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LoadingLayerContentTest,
                         ::testing::Values(ContentCase{"melvo/layout/loading_layer.xml", true, true},
                                           ContentCase{"framework/overlays/no_label.xml", true, false},
                                           ContentCase{"framework/overlays/none.xml", false, false},
                                           ContentCase{"framework/overlays/broken.xml", false, false}));

// A show without a scene is dropped, not kept for later: the scene started afterwards has no
// overlay.
TEST_F(LoadingLayerTest, WithoutARunningSceneNothingHappens) {
    ASSERT_EQ(director()->getRunningScene(), nullptr);
    LoadingLayer::show("x", 0);
    LoadingLayer::dismiss();
    tick(0.5f);
    auto* scene = runScene();
    EXPECT_EQ(overlaysOn(scene), 0);
}

}  // namespace
}  // namespace engine::test
