#pragma once
// The saved states of the scenes the player left, newest on top; going back pops one and
// restores its scene. Each state is retained while it is on the stack; a popped state is handed
// back autoreleased (valid until the end of the frame unless the caller retains it). One
// process-wide instance, `globalStack`. Main thread.
#include <cstddef>
#include <deque>

#include "engine/base/Ref.h"
#include "framework/scene/SceneState.h"

namespace kavren {

class SceneStack {
public:
    static SceneStack globalStack;

    SceneStack() = default;
    SceneStack(const SceneStack&) = delete;
    SceneStack& operator=(const SceneStack&) = delete;
    ~SceneStack() = default;

    // Retains `state` and puts it on top; null is ignored.
    void push(SceneState* state);
    // The top state, or null when the stack is empty.
    SceneState* top() const { return _states.empty() ? nullptr : _states.back().get(); }
    // Takes the top state off and returns it autoreleased; null when the stack is empty.
    SceneState* pop();
    // Pops (and autoreleases) every state.
    void popToRoot();

    size_t size() const { return _states.size(); }
    bool empty() const { return _states.empty(); }

private:
    // At exit no frame ends any more: the states left are released, not autoreleased.
    std::deque<engine::RefPtr<SceneState>> _states;
};

}  // namespace kavren
