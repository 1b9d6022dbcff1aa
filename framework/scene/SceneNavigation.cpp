/*
 * Changes the running scene in both directions through one helper, which builds the transition
 * before it touches the director, so a null scene or failed transition leaves the running scene in
 * place. Opening reads the running scene's state, replaces the scene and pushes the state last.
 * Going back takes a scene from the stack, or a fresh one, and passes it to the same helper.
 */
#include "framework/scene/SceneNavigation.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "framework/scene/TransitionCustom.h"

namespace kavren {
namespace {

// Replaces the running scene by a transition into `scene`; false when it cannot be made.
bool replaceWithTransition(engine::Scene* scene, const std::string& transitionName) {
    if (!scene) return false;
    TransitionCustom* transition = TransitionCustom::create(scene, transitionName);
    if (!transition) {
        engine::log(engine::LogLevel::Error, "scene change: no transition " + transitionName);
        return false;
    }
    engine::Director::getInstance()->replaceScene(transition);
    return true;
}

}  // namespace

bool pushSceneWithTransition(engine::Scene* scene, const std::string& transitionName) {
    if (!scene) {
        engine::log(engine::LogLevel::Warn, "scene change: the new scene could not be made");
        return false;
    }
    auto* running = dynamic_cast<StatefulScene*>(engine::Director::getInstance()->getRunningScene());
    // Held because the state comes autoreleased and reaches the stack only after the replacement.
    // It is null when the running scene is no StatefulScene; push ignores that.
    engine::RefPtr<SceneState> state(running ? running->getState() : nullptr);
    if (!replaceWithTransition(scene, transitionName)) return false;
    SceneStack::globalStack.push(state.get());
    return true;
}

engine::Scene* makePreviousScene(const std::function<engine::Scene*()>& makeFresh) {
    if (SceneState* state = SceneStack::globalStack.pop()) {
        if (engine::Scene* scene = state->restore()) return scene;
        engine::log(engine::LogLevel::Warn, "scene change: the saved scene did not restore; a fresh one opens");
    }
    return makeFresh ? makeFresh() : nullptr;
}

engine::Scene* popSceneWithAnim(const std::string& transitionName, const std::function<engine::Scene*()>& makeFresh) {
    engine::Scene* scene = makePreviousScene(makeFresh);
    return replaceWithTransition(scene, transitionName) ? scene : nullptr;
}

}  // namespace kavren
