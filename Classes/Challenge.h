#pragma once
// One challenge of the rotation, as the level's screens ask it. Until the challenges are built
// nothing makes one; the class stands for its callers' sake.
#include "engine/base/Ref.h"

class Challenge : public engine::Ref {
public:
    Challenge() = default;
    // 0 before its start, 1 during the 72 hours after it, 2 afterwards.
    int getState() const { return _state; }
    // Whether the current time has reached the challenge's start.
    bool isStarted() const { return _started; }
    // The challenge's level progress + 1.
    void onGameFinished() { ++_levels; }
    int getCurLv() const { return _levels; }

private:
    int _state = 0;
    bool _started = false;
    int _levels = 0;
};
