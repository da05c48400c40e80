#pragma once

namespace Engine {

/// What a tween animates: the tween turns time into eased progress, the track turns progress into
/// writes. Internal to the tween module.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;

    /// Called once, when the delay has passed: capture start values.
    virtual void Begin() = 0;
    /// Writes the state at eased progress `t` (0 = start, 1 = end; eases may go beyond).
    virtual void Apply(float t) = 0;
    /// A loop pass ended at progress `endProgress`; `restart` means the next pass starts over at 0.
    virtual void OnLoop(float /*endProgress*/, bool /*restart*/) {}
    /// The tween died; release whatever it drives.
    virtual void OnKilled() {}
};

}  // namespace Engine
