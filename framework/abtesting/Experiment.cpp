/*
 * Finds the replacement puzzle for a level index and flattens the map into ids to download, check
 * or remove.
 */
#include "framework/abtesting/Experiment.h"

int Experiment::getPuzzleId(int levelIndex) const {
    auto it = _puzzles.find(levelIndex);
    return it == _puzzles.end() ? 0 : it->second;
}

std::vector<int> Experiment::getPuzzleIds() const {
    std::vector<int> ids;
    ids.reserve(_puzzles.size());
    for (const auto& entry : _puzzles) ids.push_back(entry.second);
    return ids;
}
