#pragma once
// The mini-event rotation as the level's screens ask it. Until the mini events are built there is
// no rotation: no step to take, no dialog to show (the gates go on at once) and no reward to pay.
// The active event can be set from outside so that tests can run a level with an event in play;
// the rotation replaces that. Created on first use, never destroyed. Main thread only.
#include <functional>

#include "Classes/MiniEvent.h"
#include "engine/base/Ref.h"

class MiniEventManager {
public:
    static MiniEventManager* shared();

    // Launch-time set-up of the event folder and state; nothing yet.
    void init() {}

    // One rotation step; nothing yet.
    void checkState() {}
    // The active event, retained for the caller (who takes over that count), or null.
    MiniEvent* getActiveEvent();
    // Whether the active event has a reached reward step not yet paid.
    bool hasEventReward() const { return false; }
    // The event's guide dialog and its completion dialog, when due; `then` runs when they
    // close. No dialog is ever due yet, so `then` runs at once.
    void showStartDialogIfNeed(const std::function<void()>& then);
    void showCompleteDialogIfNeed(const std::function<void()>& then);

    // The event the manager reports as active (null for none).
    void setActiveEvent(MiniEvent* event);

private:
    MiniEventManager() = default;

    engine::RefPtr<MiniEvent> _active;
};
