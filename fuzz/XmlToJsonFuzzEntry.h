#pragma once
// The code the xml_to_json fuzz target runs on one input, shared with the seed-corpus test so
// that both drive exactly the same paths. Input: XML text, optionally preceded by a JSON object
// of extra layout parameters and a NUL byte. The parameters always include references to
// themselves and to each other, numbers, objects and the empty key, so parameter replacement,
// its bound and the whole-value rule are all reachable. Every reader then runs on every member of
// every element. Returns whether the XML converted (the fuzzer ignores it, the test checks it).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/base/Json.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/XmlToJson.h"

namespace kavren::fuzz {

inline nlohmann::json fuzzParameters() {
    return nlohmann::json::parse(R"({
        "icon": "res/coin.png", "count": 5, "title": "Hi\\nthere", "on": true, "obj": {"k": [1, 2]},
        "": "empty key", "self": "${self}", "a": "${b}", "b": "${a}", "grow": "x${grow}${grow}",
        "dollar": "$count", "pair": "50%,10", "rect": "1,2,3,4", "color": "#80ff0000"})");
}

// Parameters nest only as deep as this many brackets allow: copying a JSON value recurses, and
// layout parameters come from code, not from outside.
constexpr size_t kMaxParameterBrackets = 64;

inline void readEveryMember(const nlohmann::json& element, const nlohmann::json& params) {
    for (const auto& [key, value] : element.items()) {
        getString(element, key);
        getFloat(element, key, 1.0f);
        getInt(element, key, 1);
        getBool(element, key, true);
        getVec2(element, key);
        getSize(element, key);
        getRect(element, key);
        getColor(element, key);
        opt(element, key, "fallback");
        if (value.is_string()) paramReplace(value.get_ref<const std::string&>(), params);
    }
}

inline bool fuzzXmlToJson(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    nlohmann::json params = fuzzParameters();
    size_t nul = input.find('\0');
    if (nul != std::string::npos) {
        std::string extraText = input.substr(0, nul);
        input.erase(0, nul + 1);
        size_t brackets = static_cast<size_t>(std::count_if(extraText.begin(), extraText.end(),
                                                            [](char c) { return c == '[' || c == '{'; }));
        if (brackets <= kMaxParameterBrackets) {
            nlohmann::json extra = nlohmann::json::parse(extraText, nullptr, false);
            if (extra.is_object())
                for (const auto& [key, value] : extra.items()) params[key] = value;
        }
    }
    nlohmann::json layout = xmlDataToJson(input, params);
    if (layout.is_null()) return false;
    // Iterative: a deep file must not overflow the stack here either.
    std::vector<const nlohmann::json*> pending{&layout};
    while (!pending.empty()) {
        const nlohmann::json* element = pending.back();
        pending.pop_back();
        if (!element->is_object()) continue;
        readEveryMember(*element, params);
        auto children = element->find("children");
        if (children != element->end() && children->is_array())
            for (const auto& child : *children) pending.push_back(&child);
    }
    return true;
}

}  // namespace kavren::fuzz
