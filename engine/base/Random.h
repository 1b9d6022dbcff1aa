#pragma once
// The shared random generator: one 32-bit Mersenne Twister (std::mt19937) for the whole engine and
// game, used from the main thread. It starts with the generator's standard seed so that runs are
// reproducible; `seed` restarts the sequence.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static std::mt19937& engine();
    static void seed(uint32_t value) { engine().seed(value); }
    static uint32_t next() { return static_cast<uint32_t>(engine()()); }
};

// Uniform in [min, max], both ends included.
template <typename T = int>
T randomInt(T min, T max) {
    return std::uniform_int_distribution<T>(min, max)(Random::engine());
}

// Uniform in [min, max).
template <typename T = float>
T randomReal(T min, T max) {
    return std::uniform_real_distribution<T>(min, max)(Random::engine());
}

inline float random01() { return randomReal<float>(0.0f, 1.0f); }

}  // namespace engine
