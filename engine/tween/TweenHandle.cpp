#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace Engine {

bool TweenHandle::IsActive() const {
    const std::shared_ptr<Tween> tween = tween_.lock();
    return tween && tween->IsActive();
}

void TweenHandle::Kill(bool complete) const {
    if (const std::shared_ptr<Tween> tween = tween_.lock()) {
        tween->Kill(complete);
    }
}

}  // namespace Engine
