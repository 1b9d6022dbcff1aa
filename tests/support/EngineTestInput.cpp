// The fixture's player input: touches and keys go straight to the director's event dispatcher,
// at design coordinates.
#include "engine/events/EventDispatcher.h"
#include "tests/support/EngineTest.h"

namespace engine::test {

namespace {
void sendTouch(EventTouch::EventCode code, const Vec2& p, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(code, id, p);
}

void sendKey(int keyCode, bool pressed) {
    // The event lives on the stack, so the pointer handed to the dispatcher is good only during
    // this call.
    EventKeyboard event(static_cast<KeyCode>(keyCode), pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}
}  // namespace

void EngineTest::touchBegin(const Vec2& p, int id) { sendTouch(EventTouch::EventCode::BEGAN, p, id); }
void EngineTest::touchMove(const Vec2& p, int id) { sendTouch(EventTouch::EventCode::MOVED, p, id); }
void EngineTest::touchEnd(const Vec2& p, int id) { sendTouch(EventTouch::EventCode::ENDED, p, id); }
void EngineTest::touchCancel(const Vec2& p, int id) { sendTouch(EventTouch::EventCode::CANCELLED, p, id); }

void EngineTest::tap(const Vec2& p, int id) {
    touchBegin(p, id);
    touchEnd(p, id);
}

void EngineTest::drag(const Vec2& from, const Vec2& to, int steps, float frameTime) {
    touchBegin(from);
    for (int i = 1; i <= steps; ++i) {
        // Each position is computed from the start rather than added up, so the last move lands on
        // `to`. With 4 steps from x = 0 to x = 100 the moves are at 25, 50, 75 and 100; with 0
        // steps there is no move, only the touch down and up.
        touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        tick(frameTime, frameTime);  // one frame per move
    }
    touchEnd(to);
}

void EngineTest::keyPress(int keyCode) { sendKey(keyCode, true); }
void EngineTest::keyRelease(int keyCode) { sendKey(keyCode, false); }

void EngineTest::tapNode(Node* node) {
    // A failed assertion leaves only this function; the calling test goes on without a tap.
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getParent(), nullptr);
    const Rect box = node->getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent, not the node, converts its
    // centre.
    tap(node->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY())));
}

}  // namespace engine::test
