/*
 * Turns linear progress into eased progress, through a custom curve or one of the closed-form
 * shapes. Shapes evaluated by type go through `EvaluateShape`, which pins both ends and then picks
 * the formula. A curve takes precedence and bypasses that pinning, so its own end values count.
 * The shape functions keep no state and can be called directly, but then without the pinned ends.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;

// Clamps the parameters to usable values and returns the phase shift that starts the wave at zero.
float ElasticShift(float& amplitude, float& period) {
    // asin needs an argument of at most 1, hence the floor on the amplitude.
    amplitude = std::max(amplitude, 1.0f);
    // Written as a negation so that NaN also falls back to the default.
    if (!(period > 0.0f)) {
        period = Ease::DEFAULT_PERIOD;
    }
    // With amplitude 1 and period 0.3 this is 0.3 / 2π · π/2 = 0.075, a quarter of a period.
    return period / TWO_PI * std::asin(1.0f / amplitude);
}

}  // namespace

Ease Ease::Back(EaseType type, float overshoot) {
    Ease ease(type);
    ease.overshoot_ = overshoot;
    return ease;
}

Ease Ease::Elastic(EaseType type, float amplitude, float period) {
    Ease ease(type);
    ease.amplitude_ = amplitude;
    ease.period_ = period;
    return ease;
}

Ease Ease::FromCurve(std::shared_ptr<const Curve> curve) {
    // Linear is what remains when `curve` is null, since `Evaluate` tests the pointer first.
    Ease ease(EaseType::Linear);
    ease.curve_ = std::move(curve);
    return ease;
}

float Ease::Evaluate(float t) const {
    if (curve_) {
        return curve_->Evaluate(t);
    }
    return EvaluateShape(type_, t, overshoot_, amplitude_, period_);
}

float Ease::Evaluate(EaseType type, float t) {
    return EvaluateShape(type, t, DEFAULT_OVERSHOOT, DEFAULT_AMPLITUDE, DEFAULT_PERIOD);
}

float Ease::EvaluateShape(EaseType type, float t, float overshoot, float amplitude, float period) {
    // Exact ends, so a finished tween lands on its end value whatever rounding the shape has.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (type) {
        case EaseType::Linear:
            return Linear(t);
        case EaseType::InQuad:
            return InQuad(t);
        case EaseType::OutQuad:
            return OutQuad(t);
        case EaseType::InOutQuad:
            return InOutQuad(t);
        case EaseType::InCubic:
            return InCubic(t);
        case EaseType::OutCubic:
            return OutCubic(t);
        case EaseType::InOutCubic:
            return InOutCubic(t);
        case EaseType::InSine:
            return InSine(t);
        case EaseType::OutSine:
            return OutSine(t);
        case EaseType::InOutSine:
            return InOutSine(t);
        case EaseType::InBack:
            return InBack(t, overshoot);
        case EaseType::OutBack:
            return OutBack(t, overshoot);
        case EaseType::OutBounce:
            return OutBounce(t);
        case EaseType::InElastic:
            return InElastic(t, amplitude, period);
        case EaseType::OutElastic:
            return OutElastic(t, amplitude, period);
        case EaseType::InOutElastic:
            return InOutElastic(t, amplitude, period);
    }
    // Reached only by a value that matches no enumerator, such as a cast integer.
    return t;
}

float Ease::Linear(float t) {
    return t;
}
float Ease::InQuad(float t) {
    return t * t;
}
float Ease::OutQuad(float t) {
    return t * (2.0f - t);
}
float Ease::InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}
float Ease::InCubic(float t) {
    return t * t * t;
}

float Ease::OutCubic(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}

float Ease::InOutCubic(float t) {
    if (t < 0.5f) {
        return 4.0f * t * t * t;
    }
    // u runs from -1 to 0 over the second half: t = 0.75 gives u = -0.5 and a result of 0.9375.
    const float u = 2.0f * t - 2.0f;
    return 0.5f * u * u * u + 1.0f;
}

float Ease::InSine(float t) {
    return 1.0f - std::cos(t * PI * 0.5f);
}
float Ease::OutSine(float t) {
    return std::sin(t * PI * 0.5f);
}
float Ease::InOutSine(float t) {
    return -0.5f * (std::cos(PI * t) - 1.0f);
}
float Ease::InBack(float t, float overshoot) {
    // Negative while t is below overshoot / (overshoot + 1), about 0.63 for the default; this is
    // the pull back before the start.
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}

float Ease::OutBack(float t, float overshoot) {
    // Equals 1 - InBack(1 - t), so the overshoot comes near the end and rises above 1.
    const float u = t - 1.0f;
    return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
}

float Ease::OutBounce(float t) {
    // K is D squared, so the first parabola reaches exactly 1 at t = 1 / D. The later ones are
    // shifted to meet at 1 as well, with low points of 0.75, 0.9375 and 0.984375.
    constexpr float K = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1.0f / D) {
        return K * t * t;
    }
    if (t < 2.0f / D) {
        t -= 1.5f / D;
        return K * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return K * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return K * t * t + 0.984375f;
}

float Ease::InElastic(float t, float amplitude, float period) {
    const float shift = ElasticShift(amplitude, period);
    // At t = 1 the shift makes the sine cancel the amplitude, giving 1. At t = 0 the decay leaves
    // a remainder of up to 2^-10 of the amplitude, which the pinned ends hide.
    const float u = t - 1.0f;
    return -(amplitude * std::exp2(10.0f * u) * std::sin((u - shift) * TWO_PI / period));
}

float Ease::OutElastic(float t, float amplitude, float period) {
    const float shift = ElasticShift(amplitude, period);
    return amplitude * std::exp2(-10.0f * t) * std::sin((t - shift) * TWO_PI / period) + 1.0f;
}

float Ease::InOutElastic(float t, float amplitude, float period) {
    const float shift = ElasticShift(amplitude, period);
    // u runs -1..1 and the wave is -1 at u = 0, so both halves meet at 0.5.
    const float u = 2.0f * t - 1.0f;
    const float wave = amplitude * std::sin((u - shift) * TWO_PI / period);
    if (u < 0.0f) {
        return -0.5f * std::exp2(10.0f * u) * wave;
    }
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

}  // namespace Engine
