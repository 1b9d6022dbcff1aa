#include "framework/scene/SceneStack.h"

namespace kavren {

SceneStack SceneStack::globalStack;

SceneStack::~SceneStack() {
    // At exit no frame ends any more, so the states are released rather than autoreleased.
    for (SceneState* state : _states) state->release();
    _states.clear();
}

void SceneStack::push(SceneState* state) {
    if (!state) return;
    state->retain();
    _states.push_back(state);
}

SceneState* SceneStack::pop() {
    if (_states.empty()) return nullptr;
    SceneState* state = _states.back();
    _states.pop_back();
    state->autorelease();  // the stack's hold passes to the pool
    return state;
}

void SceneStack::popToRoot() {
    while (pop()) {
    }
}

}  // namespace kavren
