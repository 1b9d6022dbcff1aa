#pragma once
// The mini-event badge on the result dialogs. Until the mini events are built there is no active
// event to bind, so `init` fails and no badge is made.
#include <functional>

#include "engine/base/Types.h"
#include "framework/widget/FlatButton.h"

class MiniEventEntry : public kavren::FlatButton {
public:
    MiniEventEntry() = default;
    std::string getDescription() const override { return "MiniEventEntry"; }

    // False: no active event.
    bool init() override { return false; }
    // Collects `count` event items flown from the world point `from`, then calls `then`.
    void collectItems(int count, float delay, const engine::Vec2& from, std::function<void()> then);
};
