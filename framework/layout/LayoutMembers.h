#pragma once
// The members of a layout element that the builder reads, found in one walk over the element
// (a handful of members) instead of a look-up for each of the two dozen names the builder asks
// about. Each is null when the element does not hold it (or is not an object). The pointers
// are valid while the element is.
#include <nlohmann/json.hpp>

namespace kavren {

struct LayoutMembers {
    explicit LayoutMembers(const nlohmann::json& element);

    const nlohmann::json* align = nullptr;
    const nlohmann::json* anchor = nullptr;
    const nlohmann::json* background = nullptr;
    const nlohmann::json* cascadeOpacity = nullptr;
    const nlohmann::json* children = nullptr;
    const nlohmann::json* color = nullptr;
    const nlohmann::json* enableRTL = nullptr;
    const nlohmann::json* id = nullptr;
    const nlohmann::json* ignoreAnchor = nullptr;
    const nlohmann::json* margin = nullptr;
    const nlohmann::json* mask = nullptr;
    const nlohmann::json* offset = nullptr;
    const nlohmann::json* offsetPad = nullptr;
    const nlohmann::json* offsetX = nullptr;
    const nlohmann::json* opacity = nullptr;
    const nlohmann::json* position = nullptr;
    const nlohmann::json* rotate = nullptr;
    const nlohmann::json* safeBottom = nullptr;
    const nlohmann::json* safeTop = nullptr;
    const nlohmann::json* scale = nullptr;
    const nlohmann::json* scaleX = nullptr;
    const nlohmann::json* scaleY = nullptr;
    const nlohmann::json* size = nullptr;
    const nlohmann::json* type = nullptr;
    const nlohmann::json* visible = nullptr;
    const nlohmann::json* z = nullptr;
};

}  // namespace kavren
