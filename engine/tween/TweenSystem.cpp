/*
 * Feeds both frame clocks to the tween manager and starts scale and position tweens whose start
 * value is read from the transform when the tween begins, not when it is requested.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Engine {

void TweenSystem::FrameUpdate() {
    manager_.Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

Tween& TweenSystem::ScaleTo(SceneObject& object, const glm::vec3& target, float duration) {
    // The lambdas hold this raw pointer, so `SetLifetime` below must stay: it ends the tween when
    // the object goes.
    Transform* transform = &object.GetTransform();
    return manager_
        .To([transform] { return transform->LocalScale(); },
            [transform](glm::vec3 v) { transform->SetLocalScale(v); }, target, duration)
        .SetTarget(&object)
        .SetLifetime(object.Lifetime());
}

Tween& TweenSystem::MoveLocalTo(SceneObject& object, const glm::vec3& target, float duration) {
    Transform* transform = &object.GetTransform();
    return manager_
        .To([transform] { return transform->LocalPosition(); },
            [transform](glm::vec3 v) { transform->SetLocalPosition(v); }, target, duration)
        .SetTarget(&object)
        .SetLifetime(object.Lifetime());
}

}  // namespace Engine
