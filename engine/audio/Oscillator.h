#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/SoundRecipe.h"

namespace Engine {

/// A layer's waveform, one sample at a time: sine (with phase modulation), triangle, band-limited saw
/// and square, and repeatable white noise.
class Oscillator {
public:
    Oscillator(const LayerRecipe& layer, uint32_t seed)
        : layer_(layer), noise_(seed == 0 ? 0x9E3779B9u : seed) {}
    /// One sample at `hz`; `rate` samples a second.
    float Next(float hz, float fmIndex, int rate) {
        const float increment = std::min(hz / rate, 0.5f);
        float value = 0.0f;
        switch (layer_.wave) {
            case Wave::Sine: {
                float modulation = 0.0f;
                if (layer_.fmRatio > 0.0f) {
                    modulation = fmIndex * std::sin(kTwoPi * modPhase_);
                    modPhase_ += increment * layer_.fmRatio;
                    modPhase_ -= static_cast<float>(static_cast<int>(modPhase_));
                }
                value = std::sin(kTwoPi * phase_ + modulation);
                break;
            }
            case Wave::Triangle:
                value = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                value = 2.0f * phase_ - 1.0f - PolyBlep(phase_, increment);
                break;
            case Wave::Square: {
                const float width = layer_.pulseWidth;
                const float shifted = phase_ + 1.0f - width - std::floor(phase_ + 1.0f - width);
                value = (phase_ < width ? 1.0f : -1.0f) + PolyBlep(phase_, increment) -
                        PolyBlep(shifted, increment);
                break;
            }
            case Wave::Noise:
                value = NextNoise();
                break;
        }
        phase_ += increment;
        if (phase_ >= 1.0f) {
            phase_ -= 1.0f;
        }
        return value;
    }

private:
    static constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

    /// Removes most of the aliasing of a jump in a saw or square wave (polynomial band-limited step).
    static float PolyBlep(float phase, float increment) {
        if (phase < increment) {
            const float t = phase / increment;
            return t + t - t * t - 1.0f;
        }
        if (phase > 1.0f - increment) {
            const float t = (phase - 1.0f) / increment;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }
    /// xorshift32: cheap and repeatable.
    float NextNoise() {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        return static_cast<float>(noise_) * (2.0f / 4294967296.0f) - 1.0f;
    }

    const LayerRecipe& layer_;
    uint32_t noise_;
    float phase_ = 0.0f;
    float modPhase_ = 0.0f;
};

}  // namespace Engine
