#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

class Tween;

/// A weak reference to one use of a tween. Safe to keep after the tween ended, was reused for another
/// animation or its manager is gone: it then reports inactive and `Kill` does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::weak_ptr<Tween> tween, uint32_t generation)
        : tween_(std::move(tween)), generation_(generation) {}

    /// True while the tween is waiting for its delay or running.
    bool IsActive() const;
    /// Stops the tween. Without `complete` no completion callback fires; with it the tween jumps to
    /// its end value and fires its completion callback (once).
    void Kill(bool complete = false) const;

private:
    /// The tween of this handle's use, or null.
    std::shared_ptr<Tween> Lock() const;

    std::weak_ptr<Tween> tween_;
    uint32_t generation_ = 0;
};

}  // namespace Engine
