#include "framework/layout/LayoutMembers.h"

#include <algorithm>
#include <string_view>

namespace kavren {

namespace {

struct Name {
    std::string_view name;
    const nlohmann::json* LayoutMembers::*member;
};

// In the order of the element's own members (an ordered map), so one merge walk matches both.
constexpr Name kNames[] = {
    {"align", &LayoutMembers::align},
    {"anchor", &LayoutMembers::anchor},
    {"background", &LayoutMembers::background},
    {"cascadeOpacity", &LayoutMembers::cascadeOpacity},
    {"children", &LayoutMembers::children},
    {"color", &LayoutMembers::color},
    {"enableRTL", &LayoutMembers::enableRTL},
    {"id", &LayoutMembers::id},
    {"ignoreAnchor", &LayoutMembers::ignoreAnchor},
    {"margin", &LayoutMembers::margin},
    {"mask", &LayoutMembers::mask},
    {"offset", &LayoutMembers::offset},
    {"offsetPad", &LayoutMembers::offsetPad},
    {"offsetX", &LayoutMembers::offsetX},
    {"opacity", &LayoutMembers::opacity},
    {"position", &LayoutMembers::position},
    {"rotate", &LayoutMembers::rotate},
    {"safeBottom", &LayoutMembers::safeBottom},
    {"safeTop", &LayoutMembers::safeTop},
    {"scale", &LayoutMembers::scale},
    {"scaleX", &LayoutMembers::scaleX},
    {"scaleY", &LayoutMembers::scaleY},
    {"size", &LayoutMembers::size},
    {"type", &LayoutMembers::type},
    {"visible", &LayoutMembers::visible},
    {"z", &LayoutMembers::z},
};
static_assert(std::is_sorted(std::begin(kNames), std::end(kNames),
                             [](const Name& a, const Name& b) { return a.name < b.name; }));

}  // namespace

LayoutMembers::LayoutMembers(const nlohmann::json& element) {
    if (!element.is_object()) return;
    const auto& members = element.get_ref<const nlohmann::json::object_t&>();
    const Name* name = std::begin(kNames);
    for (auto it = members.begin(); it != members.end() && name != std::end(kNames);) {
        const int order = std::string_view(it->first).compare(name->name);
        if (order < 0) {
            ++it;
        } else if (order > 0) {
            ++name;
        } else {
            this->*(name->member) = &it->second;
            ++it;
            ++name;
        }
    }
}

}  // namespace kavren
