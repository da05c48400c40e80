#pragma once

#include <memory>

namespace Engine {

class Curve;

/// How the main camera moves from one virtual camera's view to the next.
enum class BlendStyle {
    Cut,        ///< jumps at once, whatever the duration
    Linear,     ///< constant speed
    EaseIn,     ///< starts at rest and arrives at full speed
    EaseInOut,  ///< starts and ends at rest
    Custom,     ///< follows `CameraBlend::customCurve`
};

/// A blend definition: a style and a duration, with a curve for the custom style. Cheap to copy.
struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    /// Seconds; 0 or less cuts.
    float duration = 2.0f;
    /// Authored over 0..1; only read by the custom style (null there means linear).
    std::shared_ptr<const Curve> customCurve;

    /// True when a switch with this blend is instant.
    bool IsCut() const { return style == BlendStyle::Cut || duration <= 0.0f; }
    /// Weight of the new view (0..1) after `elapsed` seconds of the blend.
    float Weight(float elapsed) const;
};

}  // namespace Engine
