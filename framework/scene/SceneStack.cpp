/*
 * Keeps saved scene states in a last-in, first-out stack, where popping hands the state to the
 * autorelease pool.
 */
#include "framework/scene/SceneStack.h"

namespace kavren {

SceneStack SceneStack::globalStack;

void SceneStack::push(SceneState* state) {
    if (state) _states.emplace_back(state);
}

SceneState* SceneStack::pop() {
    if (_states.empty()) return nullptr;
    SceneState* state = _states.back().get();
    // The stack's hold passes to the pool.
    state->retain();
    state->autorelease();
    // Only after the retain: this destroys the RefPtr, perhaps the last holder.
    _states.pop_back();
    return state;
}

void SceneStack::popToRoot() {
    while (pop()) {
    }
}

}  // namespace kavren
