#pragma once
// The mini-event rotation as the level's dialogs ask it. Until the mini events are built there is
// no active event and no reward to pay. Created on first use, never destroyed. Main thread only.
class MiniEvent;

class MiniEventManager {
public:
    static MiniEventManager* shared();

    // The active event, retained for the caller (who takes over that count), or null.
    MiniEvent* getActiveEvent() { return nullptr; }
    // Whether the active event has a reached reward step not yet paid.
    bool hasEventReward() const { return false; }

private:
    MiniEventManager() = default;
};
