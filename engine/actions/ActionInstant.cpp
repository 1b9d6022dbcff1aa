/*
 * Applies changes to a node in a single update, which the base class's step calls with progress 1;
 * the progress value is not used. Actions that change the node do nothing without a target.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return autoreleasedIf(new Show, true); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float t) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return autoreleasedIf(new Hide, true); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float t) {
    if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleasedIf(new ToggleVisibility, true); }
void ToggleVisibility::update(float t) {
    // Visibility is read when the action runs, not when it is created, so two toggles in a row
    // restore the first state.
    if (_target) _target->setVisible(!_target->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf;
    a->_cleanup = cleanup;
    return autoreleasedIf(a, true);
}

void RemoveSelf::update(float t) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place;
    a->_position = position;
    return autoreleasedIf(a, true);
}

void Place::update(float t) {
    if (_target) _target->setPosition(_position);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc;
    a->_function = std::move(function);
    // The check reads the member, not the parameter, which has already been moved from.
    return autoreleasedIf(a, static_cast<bool>(a->_function));
}

void CallFunc::update(float t) {
    RefPtr<CallFunc> keep(this);  // the function may release the last holder of this action
    // Runs whether or not a target is bound, since the function does not receive the node.
    if (_function) _function();
}

}  // namespace engine
