#pragma once
// The stages of a level package ("stages.bin") and the items linked to an item: each stage is
// the ordered list of its goals' ids; a linked item leaves the picture with the item it belongs to.
#include <cstdint>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

struct PuzzleStageData {
    std::vector<std::vector<int32_t>> stages;
    std::map<int32_t, std::vector<int32_t>> links;

    // Empty for an id without links.
    const std::vector<int32_t>& linksOf(int32_t id) const;
};

// "stages": arrays of integers; "links": pairs [id, [id, ...]], a repeated id keeping its first
// list. Values of the wrong shape are skipped; the rest is read.
void from_json(const nlohmann::json& j, PuzzleStageData& data);
// {"links": [[id, [ids]]...], "stages": [[ids]...]}.
void to_json(nlohmann::json& j, const PuzzleStageData& data);
