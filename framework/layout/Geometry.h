#pragma once
// Geometry the layout code shares when it places a node by its position and anchor.
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace kavren {

// The anchor that positioning uses: (0, 0) for a node that ignores its anchor for position.
inline engine::Vec2 positioningAnchor(const engine::Node* node) {
    return node->isIgnoreAnchorPointForPosition() ? engine::Vec2::ZERO : node->getAnchorPoint();
}

}  // namespace kavren
