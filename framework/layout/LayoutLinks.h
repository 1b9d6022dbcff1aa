#pragma once
// The services the layout builder calls that belong to other parts of the game: the banner
// ad's height and side, running actions from descriptions and the button's click mask. Each is
// a replaceable function with a neutral default (no banner, no mask), so the builder stands
// before those parts exist (the element types of the kit and the game are tables, see
// ElementTypes.h); the part that provides a service installs it, and tests install recording stand-ins. Actions run through the
// framework's action runner by default. Main thread only.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "framework/actions/ActionRunner.h"

namespace kavren {

struct LayoutLinks {
    // Banner height in design units (0 when ads are off) and whether it sits at the top.
    std::function<float()> bannerHeight = [] { return 0.0f; };
    std::function<bool()> bannerOnTop = [] { return false; };
    // Runs the action file `name` (".xml" appended by the runner) on `node`, no callbacks.
    std::function<void(engine::Node* node, const std::string& name)> runActionFile =
        [](engine::Node* node, const std::string& name) { runActionWithXml(node, name, ActionCallbacks{}); };
    // Runs an "Action" element itself as an action description on `node`, no callbacks.
    std::function<void(engine::Node* node, const nlohmann::json& description)> runActionDescription =
        [](engine::Node* node, const nlohmann::json& description) {
            runActionWithJson(node, description, ActionCallbacks{});
        };
    // Gives a "Button" element's button the dark click mask.
    std::function<void(engine::Node* button)> enableClickMask = [](engine::Node*) {};
};

// The process-wide links the builder uses.
LayoutLinks& layoutLinks();
// Back to the neutral defaults.
void resetLayoutLinks();

}  // namespace kavren
