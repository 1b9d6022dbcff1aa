#pragma once
// The fixture every engine and game test starts from: a fresh writable folder, the assets root
// (resources/ with tests/data/ over it), a phone frame size, a fresh director, and helpers to move
// game time and to act as the player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Types.h"
#include "engine/platform/JavaCalls.h"
#include "engine/scene/Scene.h"

namespace engine::test {

class EngineTest : public ::testing::Test {
public:
    // A tap at the centre of `node` as the player sees it. Static, so that helpers outside a
    // fixture can tap as well.
    static void tapNode(Node* node);

protected:
    void SetUp() override;
    void TearDown() override;

    // Writable folder of this test (ends with "/"), removed at teardown.
    const std::string& writablePath() const { return _writablePath; }
    Director* director() const { return Director::getInstance(); }

    // A fresh scene made the running one and entered, for tests that need nodes in play.
    Scene* runScene();

    // Moves game time by `seconds` in frames of `step` (the last frame takes the rest).
    void tick(float seconds, float step = 1.0f / 60.0f);
    void advance(float seconds) { tick(seconds); }
    // Runs frames of zero time and sleeps in real time until no background work is in flight and
    // the main-thread queue is empty; fails the test after 30 s of wall clock. Game time stays.
    void waitIdle();
    // The same frames and sleeps until `condition` holds; fails the test after 30 s of wall clock
    // and returns whether it came to hold. Game time stays, so no timer fires while waiting.
    bool waitUntil(const std::function<bool()>& condition);
    // Frame size in pixels; sets the design resolution the game uses (750 wide or 1334 high).
    void setFrameSize(float width, float height);

    // The Java side's static method `cls`.`method` answers `answer` to every call, whatever its
    // arguments, until the test ends or another answer replaces it.
    static void setJava(const std::string& cls, const std::string& method, JavaValue answer);
    // ... answers what `handler` makes of the call's arguments.
    static void setJava(const std::string& cls, const std::string& method, JavaHandler handler);

    // TZ (a zone name or POSIX rules) for the rest of the test; teardown gives TZ back the value
    // it had before the first call, or unsets it.
    void setTimeZone(const std::string& zone);

    // Touches at design coordinates, one touch at a time.
    static void touchBegin(const Vec2& p, int id = 0);
    static void touchMove(const Vec2& p, int id = 0);
    static void touchEnd(const Vec2& p, int id = 0);
    static void touchCancel(const Vec2& p, int id = 0);
    static void tap(const Vec2& p, int id = 0);
    void drag(const Vec2& from, const Vec2& to, int steps = 10, float frameTime = 1.0f / 60.0f);
    void keyPress(int keyCode);
    void keyRelease(int keyCode);
    void keyBack() { keyPress(6); keyRelease(6); }

private:
    std::string _writablePath;
    // TZ as it was before setTimeZone first changed it (nullopt: unset).
    bool _timeZoneChanged = false;
    std::optional<std::string> _timeZoneBefore;
};

// Folders of the source tree.
std::string resourcesDir();
std::string testDataDir();

}  // namespace engine::test
