/*
 * Prepares and clears the state that tests share through singletons and the process environment:
 * file roots, the director, the Java handlers and TZ. SetUp points the file utilities at a new
 * temporary folder before it resets the director and sets the frame size. Time moves in two ways:
 * tick advances game time in frames, while the waiting helpers run frames of zero time and let
 * real time pass.
 */
#include "tests/support/EngineTest.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/base/InFlight.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaAssetHandlers.h"

namespace engine::test {

std::string resourcesDir() { return GAME_RESOURCES_DIR; }
std::string testDataDir() { return GAME_TEST_DATA_DIR; }

void EngineTest::SetUp() {
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array.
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
    // The overload with an error code does not throw, so a failed removal does not fail the test.
    std::filesystem::remove_all(_writablePath, ec);
    if (_timeZoneChanged) {
        if (_timeZoneBefore)
            ::setenv("TZ", _timeZoneBefore->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        _timeZoneChanged = false;
    }
}

void EngineTest::setTimeZone(const std::string& zone) {
    if (!_timeZoneChanged) {
        const char* before = std::getenv("TZ");
        // The value is copied at once, because the setenv below may invalidate the pointer from
        // getenv. Later calls skip this block and so keep the value from before the first change.
        _timeZoneBefore = before ? std::optional<std::string>(before) : std::nullopt;
        _timeZoneChanged = true;
    }
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
}

void EngineTest::setJava(const std::string& cls, const std::string& method, JavaValue answer) {
    JavaCalls::setHandler(cls, method, [answer = std::move(answer)](const std::vector<JavaValue>&) { return answer; });
}

void EngineTest::setJava(const std::string& cls, const std::string& method, JavaHandler handler) {
    JavaCalls::setHandler(cls, method, std::move(handler));
}

void EngineTest::setFrameSize(float width, float height) {
    auto* view = director()->getOpenGLView();
    view->setFrameSize(width, height);
    float r = width / height;
    // The limit is 750 / 1334. A frame of 1080 x 2340 has r = 0.4615 and gets a design size of 750
    // x 1625; one of 1536 x 2048 has r = 0.75 and gets 1000.5 x 1334.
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
        // tick(0.04) at the default step runs two frames of 1/60 s and one of about 0.0067 s. The
        // small factor lets a remainder just above a step count as one frame, so rounding adds no
        // tiny extra frame.
        float dt = left < step * 1.000001 ? static_cast<float>(left) : step;
        director()->tick(dt);
        left -= dt;
    }
}

namespace {
// Frames of zero time and real-time sleeps until `condition` holds; false after 30 s of wall clock.
bool tickUntil(const std::function<bool()>& condition) {
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::seconds(30);
    // The condition is tested before the first frame, so one that already holds costs no tick. It
    // is tested once more after the deadline because the last frame may have fulfilled it.
    while (!condition()) {
        Director::getInstance()->tick(0);
        if (clock::now() > deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
}  // namespace

void EngineTest::waitIdle() {
    // Both counts must be zero in the same check, since finished work may have left a function in
    // the queue.
    if (!tickUntil([this] { return InFlight::count() == 0 && director()->pendingMainThreadFunctions() == 0; }))
        ADD_FAILURE() << "background work still in flight after 30 s: " << InFlight::count();
}

bool EngineTest::waitUntil(const std::function<bool()>& condition) {
    if (tickUntil(condition)) return true;
    ADD_FAILURE() << "the awaited condition did not hold within 30 s";
    return false;
}

}  // namespace engine::test
