#pragma once
// Animations written as data. A description is a JSON object {"type": ..., <key>: text, ...,
// "children": [...]}, the shape the layout converter makes of an XML file; every value is read
// as text with the layout value readers. An "ActionSet" gives start states to its node and to
// descendants named by "nodeId" and runs one action on each; an "Action" gives its node a start
// state and runs one action on it. A clipping node's action runs on its stencil.
// Contract: description files are named without extension and ".xml" is always appended;
// nothing is cached, each run reads and converts again; unknown or unreadable parts build no
// action and never throw; a description of the wrong shape stops where it breaks and what
// already started keeps running; a null or missing target runs nothing and logs.
// Callback maps are copied into the actions, so the caller's map may go at once. Main thread.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace kavren {

// Functions that "CallFunc" descriptions name.
using ActionCallbacks = std::map<std::string, std::function<void()>>;

// The description file of `name` (".xml" appended) converted with the layout parameters; null
// when the file is missing or broken.
nlohmann::json loadActionDescription(const std::string& name, const nlohmann::json& params = nlohmann::json::object());

void runActionWithXml(engine::Node* node, const std::string& name, const ActionCallbacks& callbacks);
void runActionWithXml(engine::Node* node, const std::string& name, const nlohmann::json& params,
                      const ActionCallbacks& callbacks);
void runActionWithXml(engine::Node* node, const std::string& name, const nlohmann::json& params);
// Runs an "ActionSet" or "Action" description on `node`; other types run nothing.
void runActionWithJson(engine::Node* node, const nlohmann::json& json, const ActionCallbacks& callbacks);

// The engine action of one description (autoreleased), or null. Interval actions take "ease"
// and "repeat" (-1 forever, above 1 that many times).
engine::FiniteTimeAction* makeAction(const nlohmann::json& json, const ActionCallbacks& callbacks);
// `action` in the ease named by "ease" ("rate", default 0.3, is the rate or elastic period);
// `action` itself for an unknown name.
engine::ActionInterval* makeActionEase(const nlohmann::json& json, engine::ActionInterval* action);
// engine::Spawn or engine::Sequence of the built "children"; null without "children" or when
// none builds.
template <class Group>
Group* makeActionGroup(const nlohmann::json& json, const ActionCallbacks& callbacks);

// Applies the start-state keys ("size", "scale", "scaleX", "scaleY", "pos", "anchor", "move",
// "rotate", "opacity", "cascadeOpacity", "visible", "stopAll") in that order; absent keys
// change nothing.
void initNodeState(engine::Node* node, const nlohmann::json& json);

// makeAction of the file's description, not run.
engine::FiniteTimeAction* createActionWithXml(const std::string& name, const ActionCallbacks& callbacks);
// makeAction, run on the node (its stencil for a clipping node).
void runAction(engine::Node* node, const nlohmann::json& json, const ActionCallbacks& callbacks);

// The file's description adapted, then run: scales and "Scale" actions times `factor`.
void runScaleActionWithXml(engine::Node* node, const std::string& name, float factor,
                           const ActionCallbacks& callbacks);
// Starts at `from`, and the next-to-last "MoveBy" of the first action's elements takes the
// distance the other "MoveBy" elements leave to `to`, on the x or the y axis.
void runTranslateXActionWithXml(engine::Node* node, const std::string& name, const engine::Vec2& from,
                                const engine::Vec2& to, const ActionCallbacks& callbacks);
void runTranslateYActionWithXml(engine::Node* node, const std::string& name, const engine::Vec2& from,
                                const engine::Vec2& to, const ActionCallbacks& callbacks);

// Visible heights above this move by "offsetX" instead of "offset".
constexpr float kTallScreenHeight = 1500;

}  // namespace kavren
