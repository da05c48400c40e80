#pragma once

#include "engine/tween/TweenTrack.h"
#include "engine/tween/TweenValue.h"

#include <functional>

namespace Engine {

/// The punch wave at progress `t` (0..1): rises to 1, swings back to −`elasticity`, and so on for
/// `vibrato` swings with a linearly shrinking reach, landing on exactly 0 at t = 1. Never leaves
/// [−elasticity, 1].
float PunchWave(float t, int vibrato, float elasticity);

/// Oscillates a value around its start by `amount` × PunchWave.
template <OffsetValue T>
class PunchTrack final : public TweenTrack {
public:
    PunchTrack(std::function<T()> getter, std::function<void(T)> setter, T amount, int vibrato,
               float elasticity)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          amount_(amount),
          vibrato_(vibrato),
          elasticity_(elasticity) {}

    void Begin() override {
        if (getter_) {
            start_ = getter_();
        }
    }

    void Apply(float t) override {
        if (setter_) {
            setter_(start_ + amount_ * PunchWave(t, vibrato_, elasticity_));
        }
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T amount_;
    int vibrato_;
    float elasticity_;
};

}  // namespace Engine
