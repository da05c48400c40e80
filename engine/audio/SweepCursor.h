#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/SoundRecipe.h"

namespace Engine {

/// A sweep walked one sample at a time: a multiply (exponential) or an add (linear) per sample instead
/// of a pow(); it holds its end value once it gets there.
class SweepCursor {
public:
    SweepCursor(const Sweep& sweep, size_t samples) : value_(sweep.from), left_(samples) {
        const bool exponential = sweep.from > 0.0f && sweep.to > 0.0f;
        exponential_ = exponential;
        const double n = static_cast<double>(std::max<size_t>(samples, 1));
        step_ = exponential ? std::pow(static_cast<double>(sweep.to) / sweep.from, 1.0 / n)
                            : (sweep.to - sweep.from) / n;
        if (sweep.from == sweep.to) {
            left_ = 0;
        }
    }
    float Next() {
        const float now = static_cast<float>(value_);
        if (left_ > 0) {
            value_ = exponential_ ? value_ * step_ : value_ + step_;
            --left_;
        }
        return now;
    }

private:
    double value_;
    double step_ = 0.0;
    size_t left_;
    bool exponential_ = false;
};

}  // namespace Engine
