// registerTouchEvents and registerKeyboardEvents: the object's own handlers receive what the
// player does, in scene-graph order, through virtual calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "framework/base/Listeners.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Event;
using engine::KeyCode;
using engine::Touch;

// Records the calls made to handler nodes as short texts, so a test can compare the exact sequence
// of names, phases and values. Each test puts handlers into a running scene, registers them, sends
// simulated input and then compares this log. It is shared by all handlers, which is what makes
// the order between two nodes visible, and the fixture clears it before a test starts.
std::vector<std::string> g_log;

class Handler : public engine::Node {
public:
    // claims is the answer given by onTouchBegan; with false the node hears nothing more of that
    // touch.
    explicit Handler(std::string name, bool claims = true) : _name(std::move(name)), _claims(claims) {}
    virtual bool onTouchBegan(Touch* touch, Event*) {
        // The cast drops the decimals std::to_string would print for a float, so a touch at x = 40
        // is logged as "40".
        g_log.push_back(_name + " began " + std::to_string(static_cast<int>(touch->getLocation().x)));
        return _claims;
    }
    virtual void onTouchMoved(Touch*, Event*) { g_log.push_back(_name + " moved"); }
    virtual void onTouchEnded(Touch*, Event*) { g_log.push_back(_name + " ended"); }
    virtual void onTouchCancelled(Touch*, Event*) { g_log.push_back(_name + " cancelled"); }
    // The key handlers are not virtual, unlike the touch ones; registration needs only that the
    // member functions exist.
    void onKeyPressed(KeyCode code, Event*) { g_log.push_back(_name + " pressed " + std::to_string(static_cast<int>(code))); }
    void onKeyReleased(KeyCode code, Event*) { g_log.push_back(_name + " released " + std::to_string(static_cast<int>(code))); }

protected:
    std::string _name;
    bool _claims;
};

// Overrides a single phase, so one log shows both an inherited handler and an overridden one.
class DerivedHandler : public Handler {
public:
    using Handler::Handler;
    void onTouchEnded(Touch*, Event*) override { g_log.push_back(_name + " derived ended"); }
};

class TemplatesListenersTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        // Lets the director take up the scene before a test sends input.
        tick(0);
    }
    template <class T>
    T* addHandler(T* handler, int z = 0) {
        // Gives the creator's reference to the pool; addChild then takes the scene's own, which
        // keeps the handler alive after the pool drains.
        handler->autorelease();
        scene->addChild(handler, z);
        return handler;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(TemplatesListenersTest, TouchPhasesReachTheHandlers) {
    auto* handler = addHandler(new Handler("h"));
    auto* listener = registerTouchEvents(handler);
    ASSERT_NE(listener, nullptr);
    EXPECT_FALSE(listener->isSwallowTouches());
    EXPECT_EQ(listener->getAssociatedNode(), handler);
    tap({40, 50});
    // Two steps between the end points produce the two "moved" entries.
    drag({10, 10}, {30, 10}, 2);
    touchBegin({5, 5});
    // A cancelled touch gets "cancelled" in place of "ended", not both.
    touchCancel({5, 5});
    EXPECT_EQ(g_log, (std::vector<std::string>{"h began 40", "h ended", "h began 10", "h moved", "h moved", "h ended",
                                                "h began 5", "h cancelled"}));
}

TEST_F(TemplatesListenersTest, UnclaimedTouchGetsNoEnd) {
    registerTouchEvents(addHandler(new Handler("h", false)));
    tap({1, 1});
    EXPECT_EQ(g_log, (std::vector<std::string>{"h began 1"}));
}

TEST_F(TemplatesListenersTest, VirtualHandlersOfTheDerivedClassAreCalled) {
    Handler* handler = addHandler(new DerivedHandler("d"));
    // The type is fixed to the base class, so the derived onTouchEnded can be reached only by a
    // virtual call.
    registerTouchEvents<Handler>(handler);
    tap({2, 2});
    EXPECT_EQ(g_log, (std::vector<std::string>{"d began 2", "d derived ended"}));
}

TEST_F(TemplatesListenersTest, TopMostNodeHearsFirstAndNothingIsSwallowed) {
    registerTouchEvents(addHandler(new Handler("low"), 0));
    registerTouchEvents(addHandler(new Handler("high"), 1));
    tap({3, 3});
    // Both nodes claimed the touch, so each later phase also goes to both, in the same
    // top-to-bottom order.
    EXPECT_EQ(g_log, (std::vector<std::string>{"high began 3", "low began 3", "high ended", "low ended"}));
}

TEST_F(TemplatesListenersTest, SwallowingSetByTheCallerStopsLowerNodes) {
    registerTouchEvents(addHandler(new Handler("low"), 0));
    // The returned listener can still be changed after registration. The higher node claims and
    // swallows the touch, so "low" does not even get its began.
    registerTouchEvents(addHandler(new Handler("high"), 1))->setSwallowTouches(true);
    tap({3, 3});
    EXPECT_EQ(g_log, (std::vector<std::string>{"high began 3", "high ended"}));
}

TEST_F(TemplatesListenersTest, KeysReachTheHandlersUntilTheNodeLeaves) {
    auto* handler = addHandler(new Handler("k"));
    auto* listener = registerKeyboardEvents(handler);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->getAssociatedNode(), handler);
    keyBack();
    keyPress(7);
    // Comes between press and release on purpose, so the log holds "k pressed 7" with no release.
    // The node may be destroyed here, so the pointer is not used again.
    handler->removeFromParent();  // cleanup removes the node's listeners
    keyRelease(7);
    EXPECT_EQ(g_log, (std::vector<std::string>{"k pressed 6", "k released 6", "k pressed 7"}));
}

}  // namespace
}  // namespace kavren
