/*
 * Creates autoreleased states and rebuilds a scene by calling the stored factory with the state
 * itself; a missing factory or a null scene is logged and gives null.
 */
#include "framework/scene/SceneState.h"

#include "engine/base/Log.h"

namespace kavren {

SceneState* SceneState::create(Factory factory) {
    auto* state = new SceneState();
    state->_factory = std::move(factory);
    state->autorelease();
    return state;
}

engine::Scene* SceneState::restore() {
    if (!_factory) {
        engine::log(engine::LogLevel::Error, "scene state: no factory to restore from");
        return nullptr;
    }
    engine::RefPtr<SceneState> keep(this);  // the factory's scene may drop the last holder
    engine::Scene* scene = _factory(this);
    if (!scene) engine::log(engine::LogLevel::Warn, "scene state: the scene could not be rebuilt");
    return scene;
}

void SceneState::setValue(const std::string& key, engine::Ref* value) {
    // Null is never stored here, so a null from the untyped getValue means an absent key.
    if (value)
        _values.insert(key, value);
    else
        _values.erase(key);
}

}  // namespace kavren
