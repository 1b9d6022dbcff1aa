#pragma once
// Builders of the layout's colour fills (see ElementTypes.h for the contract):
//   "Color"          a colour layer of "color" (white when absent), of the engine's default size
//                    (the visible area) until the element's "size" sets one;
//   "Rect"           a colour layer of "color" and of the size "size";
//   "GradientColor"  a gradient from "stColor" to "endColor" in the engine's default direction;
//   "Gradient"       a gradient from "start" to "end" along "vec" (default (0, -1)).
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace kavren {

class NodeMaker;

engine::Node* buildColorElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildRectElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildGradientColorElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildGradientElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

}  // namespace kavren
