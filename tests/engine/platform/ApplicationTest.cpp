// The engine's application object: the start-up asks for the surface attributes before the
// surface exists and launches on it; the platform's moves reach the hooks (the foreground before
// the engine's event); the process-wide instance is the newest that lives. The frame loop stopped
// for the background leaves the game still, the main-thread queue aside.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Application.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

// Writes down each hook with what the engine had set when it ran.
class RecordingApp : public Application {
public:
    explicit RecordingApp(std::vector<std::string>& calls, bool launches = true) : _calls(calls), _launches(launches) {}
    void initGLAttributes() override {
        _calls.push_back("attributes at frame " + frame());
        GLSurfaceAttributes wanted;
        wanted.stencil = 8;
        GLView::setSurfaceAttributes(wanted);
    }
    bool onLaunch() override {
        _calls.push_back("launch at frame " + frame());
        return _launches;
    }
    void onEnterBackground() override { _calls.push_back("background"); }
    void onEnterForeground() override { _calls.push_back("foreground"); }

private:
    static std::string frame() {
        Size size = Director::getInstance()->getOpenGLView()->getFrameSize();
        return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
    }
    std::vector<std::string>& _calls;
    bool _launches;
};

class ApplicationTest : public test::EngineTest {};

TEST_F(ApplicationTest, LaunchAsksForTheAttributesThenSetsTheSurfaceThenLaunches) {
    for (bool launches : {true, false}) {
        SCOPED_TRACE(launches);
        director()->getOpenGLView()->setFrameSize(100, 200);
        std::vector<std::string> calls;
        RecordingApp app(calls, launches);
        EXPECT_EQ(app.launch(1080, 1920), launches);
        EXPECT_EQ(calls, (std::vector<std::string>{"attributes at frame 100x200", "launch at frame 1080x1920"}));
        EXPECT_EQ(GLView::getSurfaceAttributes().stencil, 8);
    }
}

TEST_F(ApplicationTest, TheForegroundHookRunsBeforeTheEnginesEventAndTheBackgroundSendsNone) {
    std::vector<std::string> calls;
    RecordingApp app(calls);
    director()->getEventDispatcher()->addCustomEventListener(kEventComeToForeground,
                                                             [&calls](EventCustom*) { calls.push_back("event"); });
    app.enterBackground();
    app.enterForeground();
    app.enterBackground();
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground", "event", "background"}));
}

TEST_F(ApplicationTest, TheInstanceIsTheNewestThatLives) {
    std::vector<std::string> calls;
    EXPECT_EQ(Application::getInstance(), nullptr);
    auto first = std::make_unique<RecordingApp>(calls);
    EXPECT_EQ(Application::getInstance(), first.get());
    // An owner replacing its object: the new one is made before the old one goes.
    auto second = std::make_unique<RecordingApp>(calls);
    first.reset();
    EXPECT_EQ(Application::getInstance(), second.get());
    second.reset();
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, AViewMadeByThePlatformCarriesItsTitleAndNoViewMeansZeroSizes) {
    director()->setOpenGLView(nullptr);
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getVisibleSize().width, 0);
    EXPECT_EQ(director()->getWinSize().height, 0);
    runScene();
    tick(0.1f);  // frames run without a view
    director()->setOpenGLView(std::make_unique<GLView>("Window"));
    ASSERT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getViewName(), "Window");
    director()->getOpenGLView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(director()->getVisibleSize().height, 1334);
}

TEST_F(ApplicationTest, AStoppedFrameLoopRunsOnlyTheMainThreadQueueUntilItStartsAgain) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int timers = 0, posted = 0;
    node->scheduleOnce([&timers](float) { ++timers; }, 0.5f, "timer");
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    director()->stopAnimation();
    director()->runOnMainThread([&posted] { ++posted; });
    tick(2.0f);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(timers, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    director()->startAnimation();
    tick(1.0f);
    EXPECT_EQ(timers, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

}  // namespace
}  // namespace engine
