#pragma once
// Tables of layout element types: each row names a "type" and the builder that makes its node.
// A builder lives beside its class; a table only names it. A builder returns a new node handed
// to reference counting and added to no parent, or null when the node cannot be made; the
// layout builder then adds it, builds its children and applies the common keys.
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace kavren {

class NodeMaker;

using ElementBuilder = engine::Node* (*)(NodeMaker& maker, engine::Node* parent,
                                         const nlohmann::json& element);

struct ElementType {
    std::string_view name;
    ElementBuilder build = nullptr;
};

// The element's "type"; "" when it is not an object or its "type" is not a string.
std::string elementType(const nlohmann::json& element);
// The same without a copy, valid while the element is.
std::string_view elementTypeName(const nlohmann::json& element);
// The builder of `type` in `table` (matched exactly, case-sensitive), or null.
ElementBuilder findElementType(std::span<const ElementType> table, std::string_view type);

// `element` built by its type's row of `table` with `maker`; null when the table has no row.
engine::Node* buildFromTable(std::span<const ElementType> table, NodeMaker& maker, engine::Node* parent,
                             const nlohmann::json& element);

// The framework's own element types, the last link of the builder's chain.
std::span<const ElementType> commonElementTypes();

// The tables of the layers above, installed at start (installGameLinks): the game's types, the
// first link of the default maker, and the kit's, the second link of every maker. Both are
// empty until then. The tables must live for the process (constant arrays).
void installElementTables(std::span<const ElementType> game, std::span<const ElementType> kit);
std::span<const ElementType> installedGameTypes();
std::span<const ElementType> installedKitTypes();

}  // namespace kavren
