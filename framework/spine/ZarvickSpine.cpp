/*
 * Builds skeleton nodes and keeps one track busy with random animations: play one, wait for its
 * completion, pause, play the next. The cycle lives in the completion listener, which arms a
 * one-shot timer that calls playRandom again.
 */
#include "framework/spine/ZarvickSpine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kavren {

ZarvickSpine* ZarvickSpine::autoreleased() {
    auto* node = new ZarvickSpine();
    node->autorelease();
    return node;
}

ZarvickSpine* ZarvickSpine::createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                               float scale) {
    // The node is handed to the autorelease pool before loading, and the result of the load does
    // not affect what is returned.
    ZarvickSpine* node = autoreleased();
    node->initWithJsonFile(skeletonFile, atlasFile, scale);
    return node;
}

ZarvickSpine* ZarvickSpine::createWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                 float scale) {
    ZarvickSpine* node = autoreleased();
    node->initWithBinaryFile(skeletonFile, atlasFile, scale);
    return node;
}

// `names` must not be empty, since its size is the divisor; randomAnimation checks this before the
// first call.
void ZarvickSpine::playRandom(int track, const std::vector<std::string>& names) {
    setAnimation(track, names[static_cast<size_t>(std::rand()) % names.size()], false);
}

void ZarvickSpine::randomAnimation(int track, const std::vector<std::string>& names, int minDelay, int maxDelay) {
    if (names.empty()) return;  // no name to pick, and no remainder by zero
    playRandom(track, names);
    // The list is captured by value because the listener outlives the caller's vector.
    setCompleteListener([this, track, names, minDelay, maxDelay](engine::spine::TrackEntry* entry) {
        if (!entry || entry->getTrackIndex() != track) return;
        // 64 bits: the span of two extreme ints does not fit in an int.
        int64_t pause = minDelay;
        int64_t span = static_cast<int64_t>(maxDelay) - minDelay;
        // With delays 3 and 6 the span is 3, the remainder 0 to 2 and the pause 3 to 5 seconds. A
        // negative span still adds zero or more, as the remainder takes the sign of rand().
        if (span != 0) pause += std::rand() % span;
        pause = std::max<int64_t>(pause, 0);
        scheduleOnce([this, track, names](float) { playRandom(track, names); }, static_cast<float>(pause),
                     kRandomPlayKey);
    });
}

}  // namespace kavren
