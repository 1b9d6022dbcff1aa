#pragma once
// Builders of the layout's plain element types (see ElementTypes.h for the contract):
//   "Container", "Column"  a plain node (a column's arrangement is the layout builder's);
//   "Widget"               a plain UI widget;
//   "Line"                 a draw node holding one line "from" -> "to" of "width" (default 2) in
//                          "color" (white when absent).
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace kavren {

class NodeMaker;

engine::Node* buildContainerElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildWidgetElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildLineElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

}  // namespace kavren
