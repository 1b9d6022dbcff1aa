#include "Classes/CustomNodeMaker.h"

#include <array>

namespace kavren {

namespace {

// One row per game type: {"Name", &Class::buildElement}.
constexpr std::array<ElementType, 0> kGameElementTypes{};

}  // namespace

engine::Node* CustomNodeMaker::makeCustomNode(const nlohmann::json& element) {
    ElementBuilder build = findElementType(gameElementTypes(), elementType(element));
    return build ? build(*this, nullptr, element) : nullptr;
}

std::span<const ElementType> CustomNodeMaker::gameElementTypes() { return kGameElementTypes; }

}  // namespace kavren
