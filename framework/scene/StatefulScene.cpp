/*
 * Runs the engine's plain scene initialisation whatever the state, and adds XML layouts as
 * children of the scene.
 */
#include "framework/scene/StatefulScene.h"

#include "framework/layout/NodeMaker.h"

namespace kavren {

bool StatefulScene::init(SceneState*) { return engine::Scene::init(); }

void StatefulScene::setContent(const std::string& name) {
    makeNodeWithXml(this, "layout/" + name + ".xml", nlohmann::json::object());
}

}  // namespace kavren
