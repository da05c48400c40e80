#include "engine/tween/PunchTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// Reach of the k-th extreme of the wave (k = 0 is the first push).
float PunchPeak(int k, int peaks, float elasticity) {
    if (k < 0 || k >= peaks) {
        return 0.0f;
    }
    const float reach = 1.0f - static_cast<float>(k) / static_cast<float>(peaks);
    return k % 2 == 0 ? reach : -elasticity * reach;
}

}  // namespace

float PunchWave(float t, int vibrato, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f) {
        return 0.0f;
    }
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // One swing is a push and a swing back; the segments join rest, the extremes and rest again.
    const int peaks = std::max(1, 2 * vibrato);
    const float position = t * static_cast<float>(peaks + 1);
    const int segment = std::min(static_cast<int>(position), peaks);
    const float from = PunchPeak(segment - 1, peaks, elasticity);
    const float to = PunchPeak(segment, peaks, elasticity);
    // Cosine blend: zero speed at every extreme, like a spring.
    const float s = position - static_cast<float>(segment);
    const float blend = 0.5f - 0.5f * std::cos(s * std::numbers::pi_v<float>);
    return from + (to - from) * blend;
}

}  // namespace Engine
