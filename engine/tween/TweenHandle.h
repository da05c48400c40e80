#pragma once

#include <memory>

namespace Engine {

class Tween;

/// A weak reference to a tween. Safe to keep after the tween ended or its manager is gone: it then
/// reports inactive and `Kill` does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    /// True while the tween is waiting for its delay or running.
    bool IsActive() const;
    /// Stops the tween. Without `complete` no completion callback fires; with it the tween jumps to
    /// its end value and fires its completion callback (once).
    void Kill(bool complete = false) const;

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace Engine
