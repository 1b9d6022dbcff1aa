#include "framework/layout/ElementTypes.h"

#include <array>

namespace kavren {

namespace {

// One row per framework type: {"Name", &Class::buildElement}.
constexpr std::array<ElementType, 0> kCommonElementTypes{};

}  // namespace

std::string elementType(const nlohmann::json& element) {
    if (!element.is_object()) return {};
    auto it = element.find("type");
    if (it == element.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

ElementBuilder findElementType(std::span<const ElementType> table, std::string_view type) {
    for (const ElementType& row : table)
        if (row.name == type) return row.build;
    return nullptr;
}

std::span<const ElementType> commonElementTypes() { return kCommonElementTypes; }

}  // namespace kavren
