#pragma once
// One hidden item of a level package, a plain value copied into goal lists and footers. Read from
// an item map of "data.bin": every key optional, a key absent or of the wrong type leaves the
// member as it was (numbers of either kind fill integer and float members alike).
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

struct HiddenItem {
    int32_t id = 0;
    engine::Vec2 pos;  // picture units
    float scaleX = 1;
    float scaleY = 1;
    int32_t zOrder = 0;
    float rotation = 0;
};

// "id", "p" [x, y], "z", "s" [sx, sy], "r", then "sx"/"sy" when either is present, else "s" as
// one number for both scales.
void from_json(const nlohmann::json& j, HiddenItem& item);
// `value` becomes (j[key][0], j[key][1]) when both read as numbers; anything else leaves it.
void opt_to(const nlohmann::json& j, const char* key, engine::Vec2& value);
