#pragma once
// A mini event for screens' tests, held by the manager without files: its start time puts it in
// the state asked for, one far-off step keeps it from counting as completed, and its guide counts
// as shown so that the start gate lets the level begin.
#include <cstdint>

#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "engine/base/Ref.h"
#include "engine/platform/Clock.h"

inline void setStandInState(MiniEvent* event, int state) {
    const auto now = static_cast<int64_t>(engine::Clock::systemSeconds());
    const int64_t length = int64_t{event->getConfig().hours} * MiniEventManager::kHour;
    event->setStartTime(state == MiniEvent::kStateWaiting ? now + 3600
                        : state == MiniEvent::kStateOver  ? now - length - 60
                                                          : now - 60);
}

// Every step claimed: no steps at all.
inline void setStandInCompleted(MiniEvent* event) { event->setConfig({}); }

inline engine::RefPtr<MiniEvent> makeStandInEvent(int state = MiniEvent::kStateRunning) {
    auto event = engine::adoptRef(new MiniEvent());
    event->setConfig({MiniEventConfig::kDefaultHours, {{1000, 0, {{0, 10}}}}});
    setStandInState(event.get(), state);
    event->setGuideDialogShown();
    return event;
}
