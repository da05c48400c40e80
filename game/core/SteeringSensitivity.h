#pragma once

#include <array>

namespace Core {

/// The player's choice of how far a slide turns the wheel: a few steps around the tuned travel,
/// which is the default.
class SteeringSensitivity {
public:
    /// Factors on the steering wheel's slide travel.
    static constexpr std::array<float, 5> STEPS{0.7f, 0.85f, 1.0f, 1.2f, 1.4f};
    static constexpr int DEFAULT_STEP = 2;

    static bool Valid(int step) { return step >= 0 && step < static_cast<int>(STEPS.size()); }
    /// The factor of `step`; a step out of range is the default.
    static float Factor(int step) { return STEPS[static_cast<size_t>(Valid(step) ? step : DEFAULT_STEP)]; }
};

}  // namespace Core
