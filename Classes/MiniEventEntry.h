#pragma once
// The mini-event badge on the result dialogs. Until the mini events are built it binds the active
// event the manager reports (tests stand one up): `init` fails without one that has started. The
// badge then shows nothing of its own, and collecting only waits out the delay.
#include <functional>

#include "Classes/MiniEvent.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "framework/widget/FlatButton.h"

class MiniEventEntry : public kavren::FlatButton {
public:
    MiniEventEntry() = default;
    std::string getDescription() const override { return "MiniEventEntry"; }

    // False without an active event that has started.
    bool init() override;
    // Collects `count` event items flown from the world point `from` after `delay`, then calls
    // `then` (a badge removed before then drops it with itself).
    void collectItems(int count, float delay, const engine::Vec2& from, std::function<void()> then);

    MiniEvent* getEvent() const { return _event.get(); }
    // Whether the badge dims while a reward is paid.
    void setDimOnReward(bool dim) { _dimOnReward = dim; }
    bool isDimOnReward() const { return _dimOnReward; }
    // The items collected so far.
    int getCollectedCount() const { return _collected; }

private:
    engine::RefPtr<MiniEvent> _event;
    bool _dimOnReward = false;
    int _collected = 0;
};
