#pragma once
// The base of the game's full scenes whose state is saved when another scene is opened over
// them, so that going back rebuilds them instead of keeping them alive. A subclass builds its
// state in `getState()` (starting from `makeState<Self>()`) and reads it back in
// `init(SceneState*)`; a scene created directly, not restored, gets a null state.
#include <string>

#include "engine/scene/Scene.h"
#include "framework/scene/SceneState.h"

namespace kavren {

class StatefulScene : public engine::Scene {
public:
    using engine::Scene::init;
    // The engine's scene initialisation; the base ignores the state.
    virtual bool init(SceneState* state);
    // A new autoreleased state that rebuilds this scene as it is now.
    virtual SceneState* getState() = 0;
    // Builds the layout "layout/<name>.xml" with the game's node maker as a child of the scene.
    virtual void setContent(const std::string& name);

protected:
    StatefulScene() = default;
};

}  // namespace kavren
