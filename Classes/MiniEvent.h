#pragma once
// One rotating mini event, as the level's screens ask it. Until the mini events are built no
// event is ever active in play; the setters below let tests stand one up (replaced by the real
// event with its start time, duration and reward steps).
#include "engine/base/Ref.h"

class MiniEvent : public engine::Ref {
public:
    enum State : int { kStateWaiting = 0, kStateRunning = 1, kStateOver = 2 };

    MiniEvent() = default;
    // Whether the current time has reached the event's start.
    bool isStarted() const { return _started; }
    // Whether the collected count has reached the reward steps.
    bool isCompleted() const { return _completed; }
    // 0 before its start, 1 while running, 2 after.
    int getState() const { return _state; }
    // The won levels counted while the event runs.
    void onGameFinished() { ++_gamesFinished; }
    int getGamesFinished() const { return _gamesFinished; }

    void setStarted(bool started) { _started = started; }
    void setCompleted(bool completed) { _completed = completed; }
    void setState(int state) { _state = state; }

private:
    bool _started = false;
    bool _completed = false;
    int _state = kStateWaiting;
    int _gamesFinished = 0;
};
