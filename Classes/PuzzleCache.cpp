/*
 * Reads and writes a window of the level list, owning one reference per puzzle and numbering the
 * puzzles from the window's start.
 */
#include "Classes/PuzzleCache.h"

#include "framework/base/Json.h"

void PuzzleCache::clearPuzzles() {
    for (Puzzle* puzzle : puzzles) puzzle->release();
    puzzles.clear();
}

void PuzzleCache::read(const nlohmann::json& j) {
    if (!j.is_object()) return;
    total = kavren::opt<int32_t>(j, "c", total);
    start = kavren::opt<int32_t>(j, "i", start);
    time = kavren::opt<int64_t>(j, "t", time);
    if (auto it = j.find("p"); it != j.end() && it->is_array()) {
        clearPuzzles();
        puzzles = puzzlesFromJson(*it);
    }
    // Runs even without a "p" array, since start may have changed. With start 20, the third puzzle
    // gets index 22.
    assignIndex();
}

nlohmann::json PuzzleCache::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Puzzle* puzzle : puzzles) list.push_back(*puzzle);
    return {{"c", total}, {"i", start}, {"p", list}, {"t", time}};
}

void PuzzleCache::assignIndex() {
    for (size_t k = 0; k < puzzles.size(); ++k) puzzles[k]->index = start + static_cast<int32_t>(k);
}
