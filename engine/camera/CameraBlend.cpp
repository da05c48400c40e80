/*
 * Turns the time since a blend began into the new view's weight, clamped to 0..1 even if a custom
 * curve overshoots.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>

#include "engine/tween/Curve.h"

namespace Engine {

float CameraBlend::Weight(float elapsed) const {
    if (IsCut()) {
        return 1.0f;
    }
    // IsCut has already dealt with durations of 0 or less, so this division is by a positive
    // number.
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    switch (style) {
        case BlendStyle::Cut:
            return 1.0f;
        case BlendStyle::Linear:
            return t;
        case BlendStyle::EaseIn:
            return t * t;
        case BlendStyle::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case BlendStyle::Custom:
            return customCurve ? std::clamp(customCurve->Evaluate(t), 0.0f, 1.0f) : t;
    }
    return t;
}

}  // namespace Engine
