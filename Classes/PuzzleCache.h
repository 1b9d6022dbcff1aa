#pragma once
// The cached window of the level list: `puzzles[k]` is level `start` + k (0-based), fetched at
// `time` (epoch seconds) from a server that reported `total` levels. Holds one reference to each
// puzzle. In MessagePack: {"c": total, "i": start, "p": [puzzle...], "t": time}.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Puzzle.h"

class PuzzleCache {
public:
    PuzzleCache() = default;
    ~PuzzleCache() { clearPuzzles(); }
    PuzzleCache(const PuzzleCache&) = delete;
    PuzzleCache& operator=(const PuzzleCache&) = delete;

    int32_t start = 0;
    int64_t time = 0;
    int32_t total = 0;
    std::vector<Puzzle*> puzzles;

    // Releases every puzzle.
    void clearPuzzles();
    // Each key taken only when present and of its kind; "p" replaces the puzzles.
    void read(const nlohmann::json& j);
    nlohmann::json toJson() const;
    // Each puzzle's index is its level number.
    void assignIndex();
};
