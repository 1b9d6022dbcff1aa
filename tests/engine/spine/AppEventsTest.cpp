/*
 * Fires the two app event senders and checks that a custom event listener hears just the event
 * sent under its own name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/platform/AppEvents.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class AppEventsTest : public test::EngineTest {};

TEST_F(AppEventsTest, EachSenderReachesOnlyListenersOfItsName) {
    struct Case {
        void (*send)();
        const char* name;
    };
    const Case cases[] = {{sendComeToForeground, "event_come_to_foreground"},
                          {sendRendererRecreated, "event_renderer_recreated"}};
    auto* dispatcher = director()->getEventDispatcher();
    std::vector<std::string> heard;
    for (const auto& c : cases)
        dispatcher->addCustomEventListener(c.name, [&heard](EventCustom* e) {
            heard.push_back(e->getEventName());
            EXPECT_EQ(e->getUserData(), nullptr);
        });
    for (const auto& c : cases) {
        // Emptied before each send, so with both listeners live the comparison fails on a double
        // or crossed delivery as well as on silence.
        heard.clear();
        c.send();
        EXPECT_EQ(heard, std::vector<std::string>{c.name});
    }
}

}  // namespace
}  // namespace engine
