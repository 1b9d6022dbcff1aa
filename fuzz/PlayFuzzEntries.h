#pragma once
// The code the play-state fuzz target runs on one input, shared with the seed-corpus test: one
// MessagePack value read as both package descriptions (stages, links and items, as the package
// reader reads them) and played through the level state to its end, every goal found in the
// order offered, with a wrong tap and a retry on the way. Returns whether the input decoded.
// Bounded: a stage takes at most as many finds as it has ids.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "Classes/GameData.h"
#include "Classes/Puzzle.h"
#include "Classes/PuzzleData.h"
#include "engine/base/Ref.h"

namespace play_fuzz {

inline bool fuzzPlayState(const uint8_t* bytes, size_t size) {
    nlohmann::json value = nlohmann::json::from_msgpack(bytes, bytes + size, true, false);
    if (value.is_discarded()) return false;
    PuzzleData::PackageRead read;
    if (!PuzzleData::readDescriptions(value, value, read)) return false;
    auto puzzle = engine::adoptRef(new Puzzle());
    puzzle->data = new PuzzleData(puzzle.get());
    puzzle->data->setDescriptions(read);

    auto data = engine::adoptRef(new GameData(puzzle.get()));
    data->setStage(0);
    data->onWrongClick();
    data->retry();
    const int stages = data->getStageCount();
    for (int stage = 0; stage < stages; ++stage) {
        (void)data->getItems();
        const size_t ids = read.stages.stages[static_cast<size_t>(stage)].size();
        for (size_t find = 0; find <= ids && !data->getCurrentGoals().empty(); ++find) {
            const int id = data->getCurrentGoals().front().id;
            if (!data->isCurrentGoal(id) || data->getItemIndex(id) < 0) break;
            data->onFound(id);
            data->addNextGoal();
        }
        (void)data->isStageDone();
        (void)data->isGameDone();
        data->onStageCleared();
        data->setNextStage();
    }
    return true;
}

}  // namespace play_fuzz
