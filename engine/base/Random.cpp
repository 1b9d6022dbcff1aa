/*
 * Builds the shared generator, default-seeded, on the first call.
 */
#include "engine/base/Random.h"

namespace engine {

std::mt19937& Random::engine() {
    static std::mt19937 generator;
    return generator;
}

}  // namespace engine
