#pragma once
// The player's completion records, plain values: a special puzzle's first completion, a collected
// challenge card, and the pieces gathered for a card. Times are epoch seconds.
#include <cstdint>

struct SpecialRecord {
    int32_t pid = 0;
    int32_t create_time = 0;
};

struct ChallengeRecord {
    int32_t challenge_id = 0;
    int32_t card_index = 0;
    int32_t create_time = 0;
};

struct ChallengeProgress {
    int32_t challenge_id = 0;
    int32_t card_index = 0;
    int32_t progress = 0;
};
