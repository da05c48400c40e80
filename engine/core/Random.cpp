#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace Engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

void Random::SeedFromClock() {
    Seed(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

float Random::Value() {
    // Our own mapping rather than std::uniform_real_distribution, whose output differs between libraries.
    return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Reject the top sliver so every value is equally likely.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t draw = Generator()();
    while (draw >= limit) {
        draw = Generator()();
    }
    return static_cast<int>(static_cast<int64_t>(min) + draw % span);
}

}  // namespace Engine
