#pragma once
// Moving between the game's full scenes through the scene stack and the custom transition.
//   makeState<T>()                 a state whose restore builds a new T and calls T::init(state);
//   pushSceneWithAnim<T>(name, a...) opens a new T over the running scene, saving its state;
//   popSceneWithAnim<Fresh>(name)  goes back to the saved scene, or to a fresh one.
// Opening makes the new scene first: a scene or transition that cannot be made changes nothing
// (no state is pushed, nothing is replaced). Going back never builds a transition into a null
// scene: a state that does not restore counts as an empty stack. Main thread.
#include <functional>
#include <string>
#include <utility>

#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "framework/scene/SceneStack.h"
#include "framework/scene/SceneState.h"
#include "framework/scene/StatefulScene.h"

namespace kavren {

// Autoreleased, with no values and null JSON; its factory gives `create<T>(state)`.
template <class T>
SceneState* makeState() {
    return SceneState::create([](SceneState* state) -> engine::Scene* { return create<T>(state); });
}

// Replaces the running scene by a custom transition (`transitionName`) into `scene`, first
// pushing the running scene's state on the global stack when it is a StatefulScene. False, with
// nothing pushed or replaced, when `scene` is null or the transition cannot be made.
bool pushSceneWithTransition(engine::Scene* scene, const std::string& transitionName);

// A new T made with `create<T>(args...)` opened through the transition; the T, or null when it
// or its transition could not be made.
template <class T, class... Args>
T* pushSceneWithAnim(const std::string& transitionName, Args&&... args) {
    T* scene = create<T>(std::forward<Args>(args)...);
    return pushSceneWithTransition(scene, transitionName) ? scene : nullptr;
}

// The scene to go back to: the top state popped and restored; when the stack is empty or the
// restore gives no scene, `makeFresh()`. Null when none is made.
engine::Scene* makePreviousScene(const std::function<engine::Scene*()>& makeFresh);

// Replaces the running scene by a custom transition into makePreviousScene(makeFresh); the
// scene, or null (nothing replaced) when no scene or transition could be made.
engine::Scene* popSceneWithAnim(const std::string& transitionName, const std::function<engine::Scene*()>& makeFresh);

// As above with a fresh Fresh initialised with a null state.
template <class Fresh>
engine::Scene* popSceneWithAnim(const std::string& transitionName) {
    return popSceneWithAnim(transitionName, [] { return create<Fresh>(static_cast<SceneState*>(nullptr)); });
}

}  // namespace kavren
