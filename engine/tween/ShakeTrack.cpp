#include "engine/tween/ShakeTrack.h"

namespace Engine {

float ShakeNoise(uint32_t seed, uint32_t index, uint32_t axis) {
    // A small integer hash: no shared generator, so a shake never disturbs the game's random sequence.
    uint32_t h = seed * 0x9E3779B9u ^ index * 0x85EBCA6Bu ^ axis * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h) / 4294967295.0f * 2.0f - 1.0f;
}

}  // namespace Engine
