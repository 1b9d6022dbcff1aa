/*
 * Reads an event's settings from its package and passes its progress on to a store. The
 * configuration is parsed during construction and kept in memory, and the time and text getters
 * look values up in that copy on each call. State and finish count are not cached here: each
 * access goes to the store the derived class supplies.
 */
#include "framework/liveevent/BaseGameEvent.h"

#include <time.h>

#include "engine/platform/Clock.h"
#include "framework/base/Json.h"
#include "framework/liveevent/BaseEventStore.h"

namespace kavren {

// The base loadConfigs runs here even if a derived class overrides it, since the derived part does
// not exist yet.
BaseGameEvent::BaseGameEvent(EventAsset* asset) : _asset(asset) { BaseGameEvent::loadConfigs(); }

void BaseGameEvent::loadConfigs() { _configs = parseJsonFile(_asset->getPath("config.json")); }

int64_t BaseGameEvent::getTimeConfig(const std::string& key) const {
    const std::string text = getString(key);
    if (text.empty()) return 0;
    struct tm fields {};
    // Text after the minutes is ignored: "2030-07-01 10:30:45" reads as 10:30:00.
    if (!::strptime(text.c_str(), "%Y-%m-%d %H:%M", &fields)) return 0;
    // The C library decides daylight saving for the date, so a summer time is not an hour off.
    fields.tm_isdst = -1;
    return static_cast<int64_t>(::mktime(&fields));
}

float BaseGameEvent::getTimeLeft() const {
    const int64_t now = static_cast<int64_t>(engine::Clock::systemSeconds());
    // A missing end counts as 0, so the result is minus the current time and the event looks long
    // over.
    return static_cast<float>(getEndTime() - now);
}

std::string BaseGameEvent::getString(const std::string& key) const { return opt<std::string>(_configs, key, ""); }

BaseGameEvent::State BaseGameEvent::getState() {
    return static_cast<State>(getEventStore()->getEventIntValue(this, BaseEventStore::kStateKey));
}

void BaseGameEvent::setState(State state) {
    getEventStore()->setEventValue(this, BaseEventStore::kStateKey, static_cast<int>(state));
}

int BaseGameEvent::getFinishCount() { return getEventStore()->getFinishCount(this); }

void BaseGameEvent::setFinishCount(int count) { getEventStore()->setFinishCount(this, count); }

}  // namespace kavren
