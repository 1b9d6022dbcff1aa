#pragma once
// The game's layout maker: the framework's builder with the game's own element types as the
// first link of the chain. It has no state; `makeNodeWithXml` makes one on the stack per build.
// The types are named in a table (see ElementTypes.h); each builder lives beside its class.
#include <span>

#include "framework/layout/ElementTypes.h"
#include "framework/layout/NodeMaker.h"

namespace kavren {

class CustomNodeMaker : public NodeMaker {
public:
    // A new node of one of the game's types, added to no parent; null for any other type and
    // when the node cannot be made.
    engine::Node* makeCustomNode(const nlohmann::json& element) override;

    static std::span<const ElementType> gameElementTypes();
};

}  // namespace kavren
