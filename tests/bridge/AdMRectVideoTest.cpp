/*
 * Checks that a ZarvickMRectVideo widget mirrors its state to a Java-side card through calls
 * recorded by JavaCalls. The fixture scripts the id that createVideoCard returns, and the test
 * then takes one widget through creation, moving, fading, hiding and removal, reading the recorded
 * calls along the way. The rect is checked after a ticked frame, while opacity, visibility and
 * destruction are checked without a tick in between.
 */
#include <string>
#include <vector>

#include "bridge/ZarvickAd.h"
#include "bridge/ZarvickMRectVideo.h"
#include "engine/platform/JavaCalls.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::JavaCalls;
using engine::JavaValue;
using Args = std::vector<JavaValue>;

class AdMRectVideoTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before a widget exists, because create() asks for the card id straight away and the
        // later calls carry this 42 as their first argument.
        setJava(kZarvickAdsClass, "createVideoCard", 42);
    }
    static std::vector<engine::JavaCall> calls(const char* method) { return JavaCalls::getCalls(kZarvickAdsClass, method); }
    static int arg(const engine::JavaCall& call, size_t i) { return std::get<int32_t>(call.args.at(i)); }
};

TEST_F(AdMRectVideoTest, CardFollowsTheWidgetsRectVisibilityOpacityAndLife) {
    engine::Scene* scene = runScene();
    ZarvickMRectVideo* video = ZarvickMRectVideo::create();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getContentSize(), engine::Size(328, 388));
    EXPECT_EQ(video->getCardId(), 42);
    ASSERT_EQ(calls("createVideoCard").size(), 1u);
    EXPECT_EQ(calls("createVideoCard")[0].signature, "()I");

    // With the anchor at the bottom-left corner, the card spans y 200 to 588 in design units,
    // which makes 200 + 388 its top edge.
    video->setAnchorPoint({0, 0});
    video->setPosition({100, 200});
    scene->addChild(video);
    tick(0);
    auto rects = calls("setVideoCardRect");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].signature, "(IIIII)V");
    EXPECT_EQ(arg(rects[0], 0), 42);
    // Back through the view's own mapping: the top-left corner and the size in design units.
    const engine::GLView* view = director()->getOpenGLView();
    const engine::Vec2 topLeft = view->frameToDesign(engine::Vec2(float(arg(rects[0], 1)), float(arg(rects[0], 2))));
    // The rect travels as whole pixels, so a design value can be off by up to one pixel, which is
    // 1 / scale design units.
    EXPECT_NEAR(topLeft.x, 100, 1.0f / view->getScaleX() + 1e-3);
    EXPECT_NEAR(topLeft.y, 200 + 388, 1.0f / view->getScaleY() + 1e-3);
    EXPECT_NEAR(arg(rects[0], 3) / view->getScaleX(), 328, 1.0f / view->getScaleX() + 1e-3);
    EXPECT_NEAR(arg(rects[0], 4) / view->getScaleY(), 388, 1.0f / view->getScaleY() + 1e-3);

    tick(0);
    EXPECT_EQ(calls("setVideoCardRect").size(), 1u);  // nothing moved
    video->setPosition({300, 200});
    tick(0);
    EXPECT_EQ(calls("setVideoCardRect").size(), 2u);

    video->setOpacity(128);
    auto opacities = calls("setVideoCardOpacity");
    ASSERT_FALSE(opacities.empty());
    EXPECT_EQ(opacities.back().signature, "(II)V");
    EXPECT_EQ(opacities.back().args, (Args{42, 128}));

    video->setVisible(false);
    auto visibility = calls("setVideoCardVisible");
    ASSERT_EQ(visibility.size(), 1u);
    EXPECT_EQ(visibility[0].signature, "(IZ)V");
    EXPECT_EQ(visibility[0].args, (Args{42, false}));

    EXPECT_TRUE(calls("destroyVideoCard").empty());
    video->removeFromParent();
    auto destroyed = calls("destroyVideoCard");
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].args, (Args{42}));
}

}  // namespace
