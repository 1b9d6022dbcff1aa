// The full-screen picture viewer: fitted and centred, closed once by a tap or the back keys.
#include <string>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Listeners.h"
#include "framework/widget/PictureView.h"
#include "framework/widget/ShallowTouches.h"
#include "tests/framework/widget/WidgetTestSupport.h"

namespace kavren {
namespace {

using engine::Size;
using engine::Vec2;

class PictureViewTest : public test::WidgetTest {
protected:
    // The base SetUp must run first because it creates the scene. The 100 x 200 screen is what the
    // expected numbers below rest on, such as the centre (50, 100).
    void SetUp() override {
        WidgetTest::SetUp();
        setScreen(100, 200);
    }

    // Puts the viewer at the dialog z-order, above nodes added at 0. When creation fails, nothing
    // is added and the null goes back to the caller, which asserts on it.
    PictureView* showPicture(int width, int height) {
        PictureView* view = create<PictureView>(writePicture(width, height));
        if (view) scene->addChild(view, kDialogZOrder);
        return view;
    }

    // Counts direct children only. The tests read it as a trace of dismissal: one shield after
    // closing starts, and still one after repeated requests.
    static size_t shieldCount(const PictureView* view) {
        size_t count = 0;
        for (engine::Node* child : view->getChildren())
            if (dynamic_cast<ShallowTouches*>(child)) ++count;
        return count;
    }
};

// Counts touches that reach a listener drawn below the viewer.
struct TouchCounter : engine::Node {
    static TouchCounter* make() {
        // The autorelease gives up the reference from new, so the node must be added to a parent
        // promptly to stay alive.
        auto* node = new TouchCounter();
        node->autorelease();
        return node;
    }
    // The comma expression counts first and then returns true, which claims the touch so that its
    // later phases come here too.
    bool onTouchBegan(engine::Touch*, engine::Event*) { return ++began, true; }
    void onTouchMoved(engine::Touch*, engine::Event*) {}
    void onTouchEnded(engine::Touch*, engine::Event*) {}
    void onTouchCancelled(engine::Touch*, engine::Event*) {}
    int began = 0;
};

TEST_F(PictureViewTest, FitsLargePicturesAndCentresThem) {
    // The screen has 100 x 200 = 20000 pixels. A 300 x 200 picture has 60000, so it is scaled by
    // min(100/300, 200/200) = 1/3 to 100 x 66.67. A 150 x 100 picture has 15000, so only its width
    // is cut to 100 while the height stays 100, and the proportions are not kept.
    struct Case {
        int width, height;
        Size shown;
    } cases[] = {
        {40, 50, {40, 50}},    // smaller than the screen: as it is
        {300, 200, {100, 66.666664f}},  // more pixels than the screen: fitted, 1/3
        {150, 100, {100, 100}},  // fewer pixels but wider: stretched into the width
        {100, 200, {100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PictureView* view = showPicture(c.width, c.height);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getContentSize(), Size(100, 200));
        EXPECT_EQ(view->getPosition(), Vec2(50, 100));
        engine::Sprite* picture = view->getPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getContentSize().width, c.shown.width);
        EXPECT_FLOAT_EQ(picture->getContentSize().height, c.shown.height);
        EXPECT_EQ(picture->getPosition(), Vec2(50, 100));
        // Each case starts without the viewer of the case before it.
        view->removeFromParent();
    }
}

TEST_F(PictureViewTest, PictureLiesOnOpaqueBlack) {
    PictureView* view = showPicture(40, 50);
    ASSERT_NE(view, nullptr);
    engine::LayerColor* black = nullptr;
    for (engine::Node* child : view->getChildren())
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) black = layer;
    ASSERT_NE(black, nullptr);
    // The negative z-order draws the black layer behind the picture.
    EXPECT_EQ(black->getLocalZOrder(), -1);
    EXPECT_EQ(black->getFillColor(), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(black->getContentSize(), Size(100, 200));
}

TEST_F(PictureViewTest, TapClosesItWithAFadeAndScale) {
    // The reference keeps the viewer alive after it leaves the scene, so its state can still be
    // read at the end.
    engine::RefPtr<PictureView> view = showPicture(40, 50);
    ASSERT_TRUE(view);
    tap({5, 5});
    EXPECT_TRUE(view->isDismissing());
    EXPECT_EQ(shieldCount(view.get()), 1u);
    // After 0.05 s the animation must be under way with the viewer still attached. After 0.11 s in
    // total it must be over and the viewer removed.
    tick(0.05f);
    EXPECT_LT(view->getOpacity(), 255);
    // The displayed opacity includes what is inherited from parents, so this shows that the
    // viewer's fade reaches the picture.
    EXPECT_LT(view->getPicture()->getDisplayedOpacity(), 255);
    EXPECT_LT(view->getScale(), 1);
    EXPECT_EQ(view->getParent(), scene);
    tick(0.06f);
    EXPECT_EQ(view->getParent(), nullptr);
}

TEST_F(PictureViewTest, BackAndBackspaceReleasesCloseIt) {
    struct Case {
        int key;
        bool closes;
    } cases[] = {{6, true}, {7, true}, {9, false}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::RefPtr<PictureView> view = showPicture(40, 50);
        ASSERT_TRUE(view);
        keyPress(c.key);
        EXPECT_FALSE(view->isDismissing()) << "a press alone does nothing";
        keyRelease(c.key);
        EXPECT_EQ(view->isDismissing(), c.closes);
        tick(0.2f);
        EXPECT_EQ(view->getParent() == nullptr, c.closes);
        // A viewer that ignored the key is still in the scene and would also receive the keys of
        // the next case.
        if (!c.closes) view->removeFromParent();
    }
}

TEST_F(PictureViewTest, SwallowsTouchesBelowIt) {
    TouchCounter* below = TouchCounter::make();
    scene->addChild(below, 0);
    // The counter listens before the viewer exists, so a count of 0 after the touch shows that the
    // viewer kept the touch from it.
    registerTouchEvents(below);
    PictureView* view = showPicture(40, 50);
    ASSERT_NE(view, nullptr);
    touchBegin({50, 100});
    EXPECT_EQ(below->began, 0);
    touchEnd({50, 100});
    // Lets the closing animation finish, since the viewer holds touches back until it is gone.
    tick(0.2f);
    // Once the viewer is gone, touches reach what lies below again.
    tap({50, 100});
    EXPECT_EQ(below->began, 1);
}

TEST_F(PictureViewTest, ClosingTwiceRunsTheAnimationOnce) {
    engine::RefPtr<PictureView> view = showPicture(40, 50);
    ASSERT_TRUE(view);
    // Three requests to close overlap here: a direct call, a key release and the end of a touch
    // begun beforehand. The first starts the animation and the others must add neither a second
    // action nor a second shield.
    touchBegin({50, 100});
    view->dismiss();
    keyRelease(6);
    touchEnd({50, 100});
    EXPECT_EQ(view->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(shieldCount(view.get()), 1u);
    tick(0.2f);
    EXPECT_EQ(view->getParent(), nullptr);
}

TEST_F(PictureViewTest, LeavingTheSceneDropsItsListeners) {
    // Without this reference the viewer could be destroyed on removal, and the check that it
    // ignores later input would read a dead object.
    engine::RefPtr<PictureView> view = showPicture(40, 50);
    ASSERT_TRUE(view);
    view->removeFromParent();
    keyRelease(6);
    tap({50, 100});
    EXPECT_FALSE(view->isDismissing());
}

TEST_F(PictureViewTest, MissingPictureMakesNoViewer) {
    engine::LogCapture log;
    EXPECT_EQ(create<PictureView>(std::string("no_such_picture.png")), nullptr);
}

}  // namespace
}  // namespace kavren
