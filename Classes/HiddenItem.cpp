/*
 * Overwrites a HiddenItem in place from one JSON map, so whatever the item held before serves as
 * the fallback for each read. A pair is checked for shape, type and range before it is stored, and
 * the scale is settled in layers, later forms overriding earlier ones.
 */
#include "Classes/HiddenItem.h"

#include "framework/base/Json.h"

void opt_to(const nlohmann::json& j, const char* key, engine::Vec2& value) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 2) return;
    const nlohmann::json& x = (*it)[0];
    const nlohmann::json& y = (*it)[1];
    if (!x.is_number() || !y.is_number()) return;
    const double dx = x.get<double>(), dy = y.get<double>();
    // Both numbers are checked before either is stored, so a pair is taken whole or not at all.
    if (!kavren::detail::fitsIn<float>(dx) || !kavren::detail::fitsIn<float>(dy)) return;
    value = {static_cast<float>(dx), static_cast<float>(dy)};
}

void from_json(const nlohmann::json& j, HiddenItem& item) {
    if (!j.is_object()) return;
    item.id = kavren::opt<int32_t>(j, "id", item.id);
    opt_to(j, "p", item.pos);
    item.zOrder = kavren::opt<int32_t>(j, "z", item.zOrder);
    engine::Vec2 scale(item.scaleX, item.scaleY);
    opt_to(j, "s", scale);
    item.scaleX = scale.x;
    item.scaleY = scale.y;
    item.rotation = kavren::opt<float>(j, "r", item.rotation);
    // With "s" = [2, 3] and "sx" = 5 the scales end as 5 and 3, because the pair read above is the
    // fallback here.
    if (j.contains("sx") || j.contains("sy")) {
        item.scaleX = kavren::opt<float>(j, "sx", item.scaleX);
        item.scaleY = kavren::opt<float>(j, "sy", item.scaleY);
    } else {
        auto it = j.find("s");
        if (it != j.end() && it->is_number()) item.scaleX = item.scaleY = kavren::opt<float>(j, "s", item.scaleX);
    }
}
