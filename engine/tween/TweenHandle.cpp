/*
 * Turns a handle into a shared pointer before each call, which keeps the tween in memory while
 * Kill runs its callbacks.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace Engine {

std::shared_ptr<Tween> TweenHandle::Lock() const {
    std::shared_ptr<Tween> tween = tween_.lock();
    // Reuse raises the tween's number, so an old handle cannot reach the new animation.
    return tween && tween->generation_ == generation_ ? tween : nullptr;
}

bool TweenHandle::IsActive() const {
    const std::shared_ptr<Tween> tween = Lock();
    return tween && tween->IsActive();
}

void TweenHandle::Kill(bool complete) const {
    if (const std::shared_ptr<Tween> tween = Lock()) {
        tween->Kill(complete);
    }
}

}  // namespace Engine
