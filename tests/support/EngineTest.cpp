#include "tests/support/EngineTest.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/base/InFlight.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaAssetHandlers.h"

namespace engine::test {

std::string resourcesDir() { return GAME_RESOURCES_DIR; }
std::string testDataDir() { return GAME_TEST_DATA_DIR; }

void EngineTest::SetUp() {
    char pattern[] = "/tmp/game-test-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    _writablePath = std::string(dir) + "/";
    auto* files = FileUtils::getInstance();
    files->setWritablePath(_writablePath);
    files->setAssetRoots({resourcesDir(), testDataDir()});
    files->setSearchPaths({});
    director()->reset();
    setFrameSize(1080, 2340);
    installJavaAssetHandlers();
}

void EngineTest::TearDown() {
    director()->reset();
    std::error_code ec;
    std::filesystem::remove_all(_writablePath, ec);
}

void EngineTest::setFrameSize(float width, float height) {
    auto* view = director()->getOpenGLView();
    view->setFrameSize(width, height);
    float r = width / height;
    if (r < 0.5622189f)
        view->setDesignResolutionSize(750, 750 / r, ResolutionPolicy::SHOW_ALL);
    else
        view->setDesignResolutionSize(1334 * r, 1334, ResolutionPolicy::SHOW_ALL);
}

Scene* EngineTest::runScene() {
    auto* scene = Scene::create();
    director()->runWithScene(scene);
    director()->tick(0);
    return scene;
}

void EngineTest::tick(float seconds, float step) {
    if (seconds <= 0) {
        director()->tick(0);
        return;
    }
    // Whole steps, then the rest, so that time adds up to exactly `seconds` frames' worth.
    double left = seconds;
    while (left > 1e-9) {
        float dt = left < step * 1.000001 ? static_cast<float>(left) : step;
        director()->tick(dt);
        left -= dt;
    }
}

void EngineTest::waitIdle() {
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::seconds(30);
    while (InFlight::count() > 0 || director()->pendingMainThreadFunctions() > 0) {
        director()->tick(0);
        if (clock::now() > deadline) {
            ADD_FAILURE() << "background work still in flight after 30 s: " << InFlight::count();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace engine::test
