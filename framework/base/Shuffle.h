#pragma once
// Random order for small lists (hidden items, offers). Unlike the engine's shared generator,
// which is seeded for reproducible runs, every call seeds a fresh 32-bit Mersenne Twister from
// the system's random device, so the order differs between calls and between runs.
#include <algorithm>
#include <iterator>
#include <random>

namespace kavren {

// Uniform random permutation of [first, last); fewer than two elements stay as they are.
template <class It>
void shuffle(It first, It last) {
    if (std::distance(first, last) < 2) return;
    std::random_device device;
    std::mt19937 generator(device());
    std::shuffle(first, last, generator);
}

}  // namespace kavren
