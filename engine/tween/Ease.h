#pragma once

#include <memory>

namespace Engine {

class Curve;

/// The named easing shapes. Every one maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
enum class EaseType {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// An easing choice: a named shape with its parameters, or a custom curve. Cheap to copy.
class Ease {
public:
    static constexpr float DEFAULT_OVERSHOOT = 1.70158f;
    static constexpr float DEFAULT_AMPLITUDE = 1.0f;
    static constexpr float DEFAULT_PERIOD = 0.3f;

    /// The library's default ease, OutQuad.
    Ease() = default;
    Ease(EaseType type) : type_(type) {}  // NOLINT: implicit so SetEase(EaseType::Linear) reads well

    /// Back ease with `overshoot` (1.70158 overshoots by about 10 %).
    static Ease Back(EaseType type, float overshoot);
    /// Elastic ease: `amplitude` below 1 counts as 1; `period` is a fraction of the tween's duration.
    static Ease Elastic(EaseType type, float amplitude, float period);
    /// A custom ease: progress 0..1 is looked up on `curve` (authored over times 0..1). Null means linear.
    static Ease FromCurve(std::shared_ptr<const Curve> curve);

    /// Maps linear progress `t` (0..1) to eased progress.
    float Evaluate(float t) const;
    /// Evaluates a named shape with its default parameters.
    static float Evaluate(EaseType type, float t);

    EaseType Type() const { return type_; }

    static float Linear(float t);
    static float InQuad(float t);
    static float OutQuad(float t);
    static float InOutQuad(float t);
    static float InCubic(float t);
    static float OutCubic(float t);
    static float InOutCubic(float t);
    static float InSine(float t);
    static float OutSine(float t);
    static float InOutSine(float t);
    static float InBack(float t, float overshoot = DEFAULT_OVERSHOOT);
    static float OutBack(float t, float overshoot = DEFAULT_OVERSHOOT);
    static float OutBounce(float t);
    static float InElastic(float t, float amplitude = DEFAULT_AMPLITUDE, float period = DEFAULT_PERIOD);
    static float OutElastic(float t, float amplitude = DEFAULT_AMPLITUDE, float period = DEFAULT_PERIOD);
    static float InOutElastic(float t, float amplitude = DEFAULT_AMPLITUDE, float period = DEFAULT_PERIOD);

private:
    static float EvaluateShape(EaseType type, float t, float overshoot, float amplitude, float period);

    EaseType type_ = EaseType::OutQuad;
    float overshoot_ = DEFAULT_OVERSHOOT;
    float amplitude_ = DEFAULT_AMPLITUDE;
    float period_ = DEFAULT_PERIOD;
    std::shared_ptr<const Curve> curve_;
};

}  // namespace Engine
