#pragma once

#include "engine/core/SceneExtension.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

class Scene;
class SceneObject;

/// The scene's tweens, advanced once per frame after the routines (scaled and unscaled time).
class TweenSystem : public SceneExtension {
public:
    /// More tweens than a race or a menu runs at once.
    static constexpr size_t TWEEN_ROOM = 64;

    explicit TweenSystem(Scene&) { manager_.Reserve(TWEEN_ROOM); }

    TweenManager& Manager() { return manager_; }
    void FrameUpdate() override;

    /// Tweens the local scale of `object` to `target`; the tween dies with the object.
    Tween& ScaleTo(SceneObject& object, const glm::vec3& target, float duration);
    /// Tweens the local position of `object` to `target`; the tween dies with the object.
    Tween& MoveLocalTo(SceneObject& object, const glm::vec3& target, float duration);

private:
    TweenManager manager_;
};

}  // namespace Engine
