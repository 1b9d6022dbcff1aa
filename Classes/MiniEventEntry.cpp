#include "Classes/MiniEventEntry.h"

#include "Classes/MiniEventManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"

bool MiniEventEntry::init() {
    // The manager hands the event over retained.
    _event = engine::adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (!_event || !_event->isStarted()) return false;
    return kavren::FlatButton::init();
}

void MiniEventEntry::collectItems(int count, float delay, const engine::Vec2&, std::function<void()> then) {
    auto done = [this, count, then = std::move(then)] {
        if (count > 0) _collected += count;
        if (then) then();
    };
    runAction(engine::Sequence::create(engine::DelayTime::create(delay > 0 ? delay : 0),
                                       engine::CallFunc::create(std::move(done))));
}
