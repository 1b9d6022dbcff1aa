#pragma once
// The kit's link of the layout builder's chain: makes the kit's element types ("UnifiedButton",
// "ToggleButton", "ProgressBar", "HP", "PriceButton", "CountdownClock") without adding them to
// the parent. Any other type, a "type" that is not a string and a failed init give null. The
// builder reaches it through kavren::layoutLinks().makeKitNode, whose default it is.
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace zkui {

engine::Node* makeNode(engine::Node* parent, const nlohmann::json& element);

}  // namespace zkui
