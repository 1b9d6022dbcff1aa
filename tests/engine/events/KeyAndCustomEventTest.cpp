/*
 * Checks how the dispatcher delivers key events and named custom events, which follow the same
 * priority order and the same on/off switch. One keyBack() produces a press and then a release of
 * code 6. Custom events go out by name with an optional data pointer, or as an EventCustom that
 * the caller builds. Listeners run inside the dispatch call, so the log can be compared right
 * after it.
 */
#include <gtest/gtest.h>

#include "tests/engine/events/EventTestSupport.h"

namespace engine::test {
namespace {

// The numbers are a contract with code that compares plain integers. Escape and back share one
// value, so a handler for either gets both, while enter must not collide with 6 or 7.
TEST_F(EventTest, KeyCodesKeepTheValuesTheGameCompares) {
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
    EXPECT_EQ(KeyCode::KEY_ESCAPE, KeyCode::KEY_BACK);
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACKSPACE), 7);
    EXPECT_NE(static_cast<int>(KeyCode::KEY_ENTER), 6);
    EXPECT_NE(static_cast<int>(KeyCode::KEY_ENTER), 7);
}

TEST_F(EventTest, BackKeyReleaseReachesAKeyboardListener) {
    auto* listener = listenKeys(addNode(scene), "home");
    KeyCode released = KeyCode::KEY_NONE;
    // This replaces the logging callback, so releases leave no line and the log at the end holds
    // just the press from keyBack(). The lone release before it shows that no earlier press is
    // needed.
    listener->onKeyReleased = [&](KeyCode code, Event* e) {
        released = code;
        auto* key = static_cast<EventKeyboard*>(e);
        EXPECT_FALSE(key->isPressed());
        EXPECT_EQ(key->getKeyCode(), code);
    };
    keyRelease(6);
    EXPECT_EQ(released, KeyCode::KEY_BACK);
    keyBack();
    EXPECT_EQ(takeReceived(), (Lines{"home pressed 6"}));
}

TEST_F(EventTest, AStoppedKeyEventGoesNoFurther) {
    // The dialog on top stops what it handles, as modal dialogs do with the back key.
    listenKeys(addNode(scene), "scene");
    auto* dialog = listenKeys(addNode(scene, 500), "dialog");
    // Only the release of code 6 is stopped. The press of 6 and both phases of 7 still go on to
    // the scene, which is why "scene released 6" is the one line missing below.
    dialog->onKeyReleased = [this](KeyCode code, Event* e) {
        record("dialog released " + std::to_string(static_cast<int>(code)));
        if (code == KeyCode::KEY_BACK) e->stopPropagation();
    };
    keyBack();
    keyPress(7);
    keyRelease(7);
    EXPECT_EQ(takeReceived(), (Lines{"dialog pressed 6", "scene pressed 6", "dialog released 6", "dialog pressed 7",
                                     "scene pressed 7", "dialog released 7", "scene released 7"}));
}

TEST_F(EventTest, ACustomEventCarriesItsUserDataToListenersOfItsNameOnly) {
    struct Picked {
        std::string path;
        int code = 0;
    } picked{"/tmp/a.png", 3};
    std::vector<std::string> seen;
    dispatcher()->addCustomEventListener("ImagePickerEvent", [&](EventCustom* e) {
        // The data travels as an untyped pointer, so the listener must cast to exactly the type
        // that was sent. The sender's local is enough, since it outlives the dispatch.
        auto* data = static_cast<Picked*>(e->getUserData());
        seen.push_back(e->getEventName() + " " + data->path + " " + std::to_string(data->code));
    });
    dispatcher()->addCustomEventListener("other", [&](EventCustom* e) { seen.push_back(e->getEventName()); });

    dispatcher()->dispatchCustomEvent("ImagePickerEvent", &picked);
    EXPECT_EQ(seen, (Lines{"ImagePickerEvent /tmp/a.png 3"}));

    EventCustom event("other");
    dispatcher()->dispatchEvent(&event);
    dispatcher()->dispatchCustomEvent("nobody listens");
    EXPECT_EQ(seen, (Lines{"ImagePickerEvent /tmp/a.png 3", "other"}));
}

TEST_F(EventTest, CustomListenersRunAfterTheSceneAndCanBeRemovedByName) {
    // Without a priority argument a custom listener gets fixed priority 1, which places it behind
    // the scene graph listeners.
    auto* listener = dispatcher()->addCustomEventListener("renderer", [this](EventCustom*) { record("fixed 1"); });
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->getFixedPriority(), 1);
    // The listeners are added as 1, -1 and node but run as -1, node and 1, so the order comes from
    // the priority and not from the time of adding.
    dispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create("renderer", [this](EventCustom*) { record("fixed -1"); }), -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("renderer", [this](EventCustom*) { record("node"); }), addNode(scene));
    dispatcher()->dispatchCustomEvent("renderer");
    EXPECT_EQ(takeReceived(), (Lines{"fixed -1", "node", "fixed 1"}));

    // Removal by name takes the listener bound to a node as well as the two with a fixed priority.
    dispatcher()->removeCustomEventListeners("renderer");
    dispatcher()->dispatchCustomEvent("renderer");
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_FALSE(listener->isRegistered());
}

TEST_F(EventTest, ADisabledDispatcherDeliversNothing) {
    listenTouches(addNode(scene), "touch");
    listenKeys(addNode(scene), "key");
    dispatcher()->addCustomEventListener("ping", [this](EventCustom*) { record("ping"); });

    // Runs the same input twice, once disabled and once enabled. The silence of the first run
    // counts only because the second gives all five lines.
    auto everything = [this] {
        tap({1, 1});
        keyBack();
        dispatcher()->dispatchCustomEvent("ping");
    };
    dispatcher()->setEnabled(false);
    everything();
    EXPECT_TRUE(takeReceived().empty());

    // A touch that began while disabled stays unknown after enabling.
    touchBegin({1, 1});
    dispatcher()->setEnabled(true);
    touchEnd({1, 1});
    EXPECT_TRUE(takeReceived().empty());

    everything();
    EXPECT_EQ(takeReceived(), (Lines{"touch began", "touch ended", "key pressed 6", "key released 6", "ping"}));
}

}  // namespace
}  // namespace engine::test
