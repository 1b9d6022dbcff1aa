#pragma once
// Row and column packing of the layout builder: the children a "Row" or "Column" element made,
// placed inside its node.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace kavren {

// One child a build made, with the entry of "children" that made it.
struct MadeChild {
    engine::RefPtr<engine::Node> node;
    const nlohmann::json* entry = nullptr;
};

// Arrange `made` inside `node` (anchor set to the middle): in equal slots of the node's size
// when the element has "size", otherwise packed side by side with "marginBetween", the node
// taking the packed size. Each child's entry's "offset" moves it. A row runs left to right, a
// column top to bottom. Children no longer under `node` are left alone.
void layoutRow(engine::Node* node, const nlohmann::json& element, const std::vector<MadeChild>& made);
void layoutColumn(engine::Node* node, const nlohmann::json& element,
                  const std::vector<MadeChild>& made);

}  // namespace kavren
