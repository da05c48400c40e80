#pragma once

#include <glm/glm.hpp>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace Engine {

class SceneObject;

/// A camera definition the main camera's CameraBrain can show: its object's pose and a lens, a
/// priority, and optional targets. A FollowOffsetBody on the same object moves it after the follow
/// target; a look-at target turns it to face that target. Without them the object's own pose is the
/// view, so code may place it directly. Only active cameras on active objects take part.
class VirtualCamera : public Component {
public:
    /// Higher wins; on a tie the camera activated last wins.
    int priority = 10;
    /// What the body keeps its offset from; without a body the target is only a reference for code.
    Handle<SceneObject> follow;
    /// What the camera faces; absent keeps the object's rotation.
    Handle<SceneObject> lookAt;
    /// Aim point relative to the look-at target, world axes and units.
    glm::vec3 lookAtOffset{0.0f};
    /// Vertical field of view, degrees.
    float fieldOfView = 60.0f;

    /// Moves this camera's object by its body and aim for a frame of `dt` seconds; the brain calls it
    /// once per frame for every active camera, so cameras on standby keep tracking their targets.
    void UpdateState(float dt);
    /// The view as it stands.
    CameraState State() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
