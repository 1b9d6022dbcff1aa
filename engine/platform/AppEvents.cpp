/*
 * Announces the return to the foreground and a recreated renderer through the director's event
 * dispatcher, which must exist by then.
 */
#include "engine/platform/AppEvents.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

void sendComeToForeground() {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventComeToForeground, nullptr);
}

void sendRendererRecreated() {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventRendererRecreated, nullptr);
}

}  // namespace engine
