/*
 * Plays a scene change from scripted actions. The create functions only store what to run, either
 * parsed from a description or as file names; onEnter then displaces the incoming scene, picks the
 * actions and starts them. The script's "finish" callback leads to finishTransition, which hands
 * over the screen. If no such callback can be reached, onEnter calls finishTransition itself.
 */
#include "framework/scene/TransitionCustom.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "framework/actions/ActionRunner.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/XmlToJson.h"
#include "framework/scene/TransitionKeepList.h"

namespace kavren {
namespace {

using Json = nlohmann::json;

// Null, {} and [] count as absent, so actionsToRun falls back to the file for them; another value,
// even 0 or an empty string, counts as present.
bool isPresent(const Json& description) {
    return !description.is_null() && !((description.is_array() || description.is_object()) && description.empty());
}

// Whether a "CallFunc" naming "finish" stands anywhere in `json`.
bool holdsFinishCall(const Json& json) {
    if (!json.is_object()) return false;
    if (elementType(json) == "CallFunc" && getString(json, "func") == "finish") return true;
    auto children = json.find("children");
    if (children == json.end() || !children->is_array()) return false;
    for (const Json& child : *children)
        if (holdsFinishCall(child)) return true;
    return false;
}

// Whether running `json` on the incoming scene can end the transition.
bool canFinish(const Json& json) {
    std::string type = elementType(json);
    // The outer type matters too: an ActionSet holding an Action that holds the CallFunc passes,
    // while a bare CallFunc "finish" at the top does not.
    return (type == "ActionSet" || type == "Action") && holdsFinishCall(json);
}

}  // namespace

TransitionCustom* TransitionCustom::create(engine::Scene* scene, const std::string& name) {
    auto* transition = new TransitionCustom();
    return engine::autoreleasedIf(transition, transition->initWithDescription(scene, name));
}

TransitionCustom* TransitionCustom::create(engine::Scene* scene, const std::string& inFile,
                                           const std::string& outFile, bool inSceneOnTop) {
    auto* transition = new TransitionCustom();
    return engine::autoreleasedIf(transition, transition->initWithFiles(scene, inFile, outFile, inSceneOnTop));
}

bool TransitionCustom::initWithDescription(engine::Scene* scene, const std::string& name) {
    // Comes first, so that _inSceneOnTopFromFile is set before the base can call sceneOrder, which
    // copies it.
    readDescription(name);
    return initWithDuration(0, scene);
}

bool TransitionCustom::initWithFiles(engine::Scene* scene, const std::string& inFile, const std::string& outFile,
                                     bool inSceneOnTop) {
    _inActionFile = inFile;
    _outActionFile = outFile;
    _inSceneOnTopFromFile = inSceneOnTop;
    return initWithDuration(0, scene);
}

void TransitionCustom::readDescription(const std::string& name) {
    Json root = xmlToJson(name + ".xml", Json::object());
    if (!root.is_object()) {
        engine::log(engine::LogLevel::Warn, "transition: no description " + name + ".xml");
        return;
    }
    // Read before the root's type is checked, so the drawing order holds even when the actions are
    // then refused. Each early return leaves both actions null; the transition is still made and
    // ends at once in onEnter.
    if (root.contains("isInSceneOnTop")) _inSceneOnTopFromFile = getBool(root, "isInSceneOnTop", false);
    if (elementType(root) != "Transition") {
        engine::log(engine::LogLevel::Warn, "transition: " + name + ".xml is not a \"Transition\"");
        return;
    }
    auto children = root.find("children");
    if (children == root.end() || !children->is_array()) return;
    for (const Json& child : *children) {
        std::string type = elementType(child);
        // The matching child is copied whole and retyped as "ActionSet", a type canFinish accepts;
        // children of other types are skipped.
        Json* target = type == "SceneIn" ? &_inAction : type == "SceneOut" ? &_outAction : nullptr;
        if (!target) continue;
        *target = child;
        (*target)["type"] = "ActionSet";
    }
}

Json TransitionCustom::actionsToRun(const Json& description, const std::string& file) const {
    if (isPresent(description)) return description;
    return file.empty() ? Json() : loadActionDescription(file);
}

void TransitionCustom::initScenes() {
    _inScene->setPosition(-engine::Director::getInstance()->getVisibleSize().width, 0);
}

void TransitionCustom::onEnter() {
    engine::TransitionScene::onEnter();
    initScenes();
    Json inActions = actionsToRun(_inAction, _inActionFile);
    const bool finishes = canFinish(inActions);
    if (finishes) {
        // Held by the callback: the incoming scene's action may outlive a replaced transition.
        engine::RefPtr<TransitionCustom> self(this);
        runActionWithJson(_inScene.get(), inActions, {{"finish", [self] { self->finishTransition(); }}});
        runActionWithJson(_outScene.get(), actionsToRun(_outAction, _outActionFile), ActionCallbacks{});
    } else {
        engine::log(engine::LogLevel::Warn, "transition: nothing calls \"finish\"; it finishes at once");
        // Undoes initScenes, since no action will bring the scene to the origin.
        _inScene->setPosition(engine::Vec2::ZERO);
    }
    if (_isInSceneOnTop) TransitionKeepList::moveInto(_inScene.get());
    // Comes last, so that nodes moved above are already across when the screen is handed over.
    if (!finishes) finishTransition();
}

void TransitionCustom::finishTransition() {
    // A transition that another scene change has replaced no longer owns the screen.
    if (isFinished() || engine::Director::getInstance()->getRunningScene() != this) return;
    // Must precede finish(): kept nodes take themselves off the list when they leave the outgoing
    // scene, and would then not be carried over.
    if (!_isInSceneOnTop) TransitionKeepList::moveInto(_inScene.get());
    finish();
}

}  // namespace kavren
