/*
 * Reads a decoded stage description into goal lists and a link map, writes it back in the same
 * shape and looks up links. Bad values are dropped singly, so the good ones around them survive.
 */
#include "Classes/PuzzleStageData.h"

#include <limits>

namespace {

bool readId(const nlohmann::json& value, int32_t& id) {
    if (!value.is_number_integer()) return false;
    // Unsigned values get their own check: as int64_t, 18446744073709551615 would become -1 and
    // pass.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    } else {
        const int64_t v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    }
    id = value.get<int32_t>();
    return true;
}

std::vector<int32_t> readIds(const nlohmann::json& list) {
    std::vector<int32_t> ids;
    if (!list.is_array()) return ids;
    for (const nlohmann::json& value : list) {
        int32_t id = 0;
        if (readId(value, id)) ids.push_back(id);
    }
    return ids;
}

}  // namespace

const std::vector<int32_t>& PuzzleStageData::linksOf(int32_t id) const {
    // Static, so the reference returned for an unlinked id outlives the call.
    static const std::vector<int32_t> kNone;
    auto it = links.find(id);
    return it == links.end() ? kNone : it->second;
}

void from_json(const nlohmann::json& j, PuzzleStageData& data) {
    if (!j.is_object()) return;
    if (auto it = j.find("stages"); it != j.end() && it->is_array()) {
        for (const nlohmann::json& stage : *it)
            if (stage.is_array()) data.stages.push_back(readIds(stage));
    }
    if (auto it = j.find("links"); it != j.end() && it->is_array()) {
        for (const nlohmann::json& pair : *it) {
            int32_t id = 0;
            // The size is tested before pair[0] and pair[1] are touched. [7, [8, "x", 9]] gives 7
            // the list 8, 9.
            if (!pair.is_array() || pair.size() < 2 || !readId(pair[0], id) || !pair[1].is_array()) continue;
            data.links.emplace(id, readIds(pair[1]));  // a repeated id keeps its first list
        }
    }
}

void to_json(nlohmann::json& j, const PuzzleStageData& data) {
    nlohmann::json links = nlohmann::json::array();
    // A number in front makes the braces an array, as in [7, [8, 9]].
    for (const auto& [id, linked] : data.links) links.push_back({id, linked});
    j = {{"stages", data.stages}, {"links", links}};
}
