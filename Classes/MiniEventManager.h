#pragma once
// The mini-event rotation: from level 10 the 20 events take turns, each running for its hours or
// until its last step is claimed; the next one starts "evt_interval" hours after the rotation
// step that ended the last. The round and the start time live in "event/info". Created on first
// use, never destroyed. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "Classes/MiniEvent.h"
#include "engine/base/Ref.h"

class MiniEventManager {
public:
    static constexpr int kEventCount = 20;
    static constexpr int kUnlockLevel = 10;
    static constexpr int64_t kHour = 3600;

    static MiniEventManager* shared();

    // Launch: makes the data folder, reads "event/info" and installs the launch tracker's
    // isEventGoing.
    void init();

    bool isLocked() const;
    // The current event, retained for the caller (who adopts it), or null below level 10 or
    // before the rotation has begun. Created on first use; it may not have started yet.
    MiniEvent* getActiveEvent();
    // The current event runs (state 1); may create it.
    bool isEventGoing();
    // The held event has a reached step not yet paid; never creates the event.
    bool hasEventReward() const;
    // One rotation step: begins the rotation, ends an over or completed event ("Evt_end"), sets
    // the common parameter "evt_state".
    void checkState();

    // "evt_interval" hours in seconds, in 64 bits.
    int64_t getInterval() const;
    static int getEventCount() { return kEventCount; }
    static std::string getFirstBoardBg();

    // The start gate: the guide once per event when it has started, else `then` at once.
    void showStartDialogIfNeed(const std::function<void()>& then);
    // The completion gate: the completion dialog when every step is claimed, else `then` at
    // once. Each gate calls `then` exactly once.
    void showCompleteDialogIfNeed(const std::function<void()>& then);

    // Account reset: the held event's data cleared and dropped, round 0, start time -1, saved.
    void clearData();

    int getRound() const { return _round; }
    int64_t getStartTime() const { return _startTime; }
    // The event id of a round: non-negative even for a negative round.
    static int eventIdOfRound(int round);

    static std::string getDataRootPath();
    static std::string getInfoFilePath();
    void loadData();
    // Encodes now; the IO queue writes whole, then renames.
    void saveData();

    // Tests hold an event of their own (null drops it): it is answered at any level and the
    // rotation step leaves it alone.
    void setActiveEvent(MiniEvent* event);

private:
    MiniEventManager() = default;

    int _round = 0;
    int64_t _startTime = -1;
    engine::RefPtr<MiniEvent> _activeEvent;
    bool _standIn = false;
};
