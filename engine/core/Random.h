#pragma once

#include <cstdint>

namespace Engine {

/// The game's one uniform random generator. Seeded from the clock unless Seed() is called,
/// so a run with a fixed seed repeats exactly.
class Random {
public:
    static void Seed(uint32_t seed);
    static void SeedFromClock();
    /// Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    /// Uniform in [min, max), upper end excluded; returns min when max <= min.
    static int Range(int min, int max);
    /// Uniform in [0, 1].
    static float Value();
};

}  // namespace Engine
