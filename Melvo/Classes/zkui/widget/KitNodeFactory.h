#pragma once
// The kit's link of the layout builder's chain: the kit's element types ("UnifiedButton",
// "ToggleButton", "ProgressBar", "HP", "PriceButton", "CountdownClock"), made without adding
// them to the parent. Any other type, a "type" that is not a string and a failed init give
// null. The game installs the table in the builder at start (kavren::installElementTables).
#include <span>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "framework/layout/ElementTypes.h"

namespace zkui {

// One row per kit type; each builder lives beside its class.
std::span<const kavren::ElementType> kitElementTypes();

// A new node of one of the kit's types, built by the layout builder's default maker.
engine::Node* makeNode(engine::Node* parent, const nlohmann::json& element);

}  // namespace zkui
