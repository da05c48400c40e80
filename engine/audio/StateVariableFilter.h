/*
 * Filters a signal one sample per call, carrying two integrator states from call to call and
 * choosing the output by type. The cutoff has to be set before the first sample, because the
 * coefficients start at zero. Setting it again leaves the states alone, so it can move in
 * mid-sound.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/SoundRecipe.h"

namespace Engine {

/// Topology-preserving state-variable filter: stable under fast cutoff sweeps, one sample at a time.
class StateVariableFilter {
public:
    StateVariableFilter(FilterType type, float resonance) : type_(type), damping_(1.0f / resonance) {}
    void SetCutoff(float hz, int rate) {
        // tan() shoots up towards half the sample rate, so the cutoff stops short of it: 21600 Hz
        // at a rate of 48000.
        const float clamped = std::clamp(hz, 10.0f, 0.45f * rate);
        g_ = std::tan(std::numbers::pi_v<float> * clamped / rate);
        a1_ = 1.0f / (1.0f + g_ * (g_ + damping_));
    }
    float Process(float x) {
        const float v1 = a1_ * (ic1_ + g_ * (x - ic2_));
        const float v2 = ic2_ + g_ * v1;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        switch (type_) {
            case FilterType::Lowpass:
                return v2;
            case FilterType::Highpass:
                return x - damping_ * v1 - v2;
            case FilterType::Bandpass:
                return v1;
            case FilterType::None:
                break;
        }
        return x;
    }

private:
    FilterType type_;
    float damping_;
    float g_ = 0.0f;
    float a1_ = 0.0f;
    float ic1_ = 0.0f;
    float ic2_ = 0.0f;
};

}  // namespace Engine
