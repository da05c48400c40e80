#pragma once

#include <cstdint>

namespace Engine {

/// Integer hashing for repeatable variety (looks, layouts) that must not draw from the game's random
/// generator.
struct Hash {
    /// Mixes every input bit into every output bit; the same input always gives the same output.
    static constexpr uint32_t Mix(uint32_t x) {
        x ^= x >> 16;
        x *= 0x7feb352dU;
        x ^= x >> 15;
        x *= 0x846ca68bU;
        x ^= x >> 16;
        return x;
    }
};

}  // namespace Engine
