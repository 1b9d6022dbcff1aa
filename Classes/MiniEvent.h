#pragma once
// One rotating mini event, as the level's dialogs ask it. Until the mini events are built no
// event is ever active, so nothing makes one; the class stands for its callers' sake.
#include "engine/base/Ref.h"

class MiniEvent : public engine::Ref {
public:
    MiniEvent() = default;
    // Whether the current time has reached the event's start.
    bool isStarted() const { return _started; }

private:
    bool _started = false;
};
