/*
 * Fills the member pointers of LayoutMembers in a single pass over an element's keys. A table
 * pairs each known name with its pointer, and an index built at compile time narrows every key to
 * the names with the same first letter. Unknown keys are skipped.
 */
#include "framework/layout/LayoutMembers.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace kavren {

namespace {

// Pairs a key with the pointer-to-member that receives the address of its value.
struct Name {
    std::string_view name;
    const nlohmann::json* LayoutMembers::*member;
};

// Sorted, so that the names sharing a first letter sit together.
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
// A name added out of order stops the build here, since the index below relies on each letter's
// names being adjacent.
static_assert(std::is_sorted(std::begin(kNames), std::end(kNames),
                             [](const Name& a, const Name& b) { return a.name < b.name; }));

constexpr size_t kCount = std::size(kNames);

// For each lower-case first letter, where its names begin in kNames (the next letter's entry
// ends them): a member's key is compared with the few names that share its first letter.
struct FirstLetters {
    // 26 letters plus an end mark. For 's', begin[18] is 17 and begin[19] is 23, so rows 17 to 22
    // are compared; for 'd' both ends are 6 and nothing is.
    size_t begin[27] = {};
    constexpr FirstLetters() {
        for (int c = 0; c <= 26; ++c) {
            // Counts the names whose first letter sorts before this one; for c = 26 that is all of
            // them, which closes the range of 'z'.
            size_t i = 0;
            while (i < kCount && kNames[i].name[0] < 'a' + c) ++i;
            begin[c] = i;
        }
    }
};
constexpr FirstLetters kFirst;

}  // namespace

LayoutMembers::LayoutMembers(const nlohmann::json& element) {
    if (!element.is_object()) return;
    for (const auto& [key, value] : element.get_ref<const nlohmann::json::object_t&>()) {
        // Keeps letter within 0 to 25, so that letter + 1 stays inside begin.
        if (key.empty() || key[0] < 'a' || key[0] > 'z') continue;
        const int letter = key[0] - 'a';
        for (size_t i = kFirst.begin[letter]; i < kFirst.begin[letter + 1]; ++i) {
            const std::string_view name = kNames[i].name;
            if (name.size() == key.size() && std::memcmp(name.data(), key.data(), name.size()) == 0) {
                // Stores the address of the element's own value, not a copy.
                this->*(kNames[i].member) = &value;
                break;
            }
        }
    }
}

}  // namespace kavren
