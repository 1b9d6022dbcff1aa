/*
 * Creates the action with its track, name and loop flag, and carries out the switch when the
 * engine steps it.
 */
#include "framework/actions/SpineAction.h"

#include "framework/spine/SpineAnimation.h"

namespace kavren {

SpineAction* SpineAction::create(int track, const std::string& name, bool loop) {
    auto* action = new SpineAction;
    action->_track = track;
    action->_name = name;
    action->_loop = loop;
    action->autorelease();
    return action;
}

void SpineAction::step(float dt) {
    engine::ActionInstant::step(dt);
    execute();
}

void SpineAction::execute() {
    // The cast gives null for any other kind of node and for a null target, so neither is touched.
    if (auto* spine = dynamic_cast<SpineAnimation*>(_target)) spine->setAnimation(_track, _name, _loop);
}

}  // namespace kavren
