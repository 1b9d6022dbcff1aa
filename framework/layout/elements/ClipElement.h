#pragma once
// The layout's "Clip" type (see ElementTypes.h for the builder's contract), made by
// NodeMaker::createClip: a clipping node (alpha threshold 0.5, "inverted" default false, cascade
// opacity on) whose stencil is the image "stencil", frame first: a nine-slice sprite with the cap
// insets "rect" when that key is present, else a plain sprite. A missing image gives a clipping
// node without a stencil. "size" sizes both. The maker aligns the node once here; a node placed
// away from (0, 0) centres its stencil (on the visible size when it has no size) moved by
// "offset", one left at (0, 0) puts the stencil at "pos". The builder's second alignment later
// puts the node back where the first one did. Main thread only.
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace kavren {

class NodeMaker;

engine::Node* buildClipElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

}  // namespace kavren
