#pragma once
// A puzzle whose package holds the given stages, links and items but no texture, for tests,
// fuzzing and benches of the level state that need no picture. Header only.
#include <nlohmann/json.hpp>

#include "Classes/Puzzle.h"
#include "Classes/PuzzleData.h"
#include "engine/base/Ref.h"

namespace play_content {

// `stages`: the "stages.bin" map ({"stages", "links"}); `data`: the "data.bin" map ({"items"}).
// Decoded as the package reader does; a map it cannot use gives an empty package.
inline engine::RefPtr<Puzzle> puzzleWithContent(const nlohmann::json& stages, const nlohmann::json& data, int id = 7) {
    auto puzzle = engine::adoptRef(new Puzzle());
    puzzle->id = id;
    puzzle->data = new PuzzleData(puzzle.get());
    PuzzleData::PackageRead read;
    if (PuzzleData::readDescriptions(stages, data, read)) puzzle->data->setDescriptions(read);
    return puzzle;
}

// Items 1..count, item i at (i * 10, i * 20) of size-free maps.
inline nlohmann::json itemMaps(int count) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 1; i <= count; ++i) items.push_back({{"id", i}, {"p", {i * 10, i * 20}}});
    return {{"items", items}};
}

}  // namespace play_content
