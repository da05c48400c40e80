/*
 * Moves a camera's object after its targets and reports the resulting view. UpdateState writes the
 * object's transform and State reads it back, so State shows the latest update or direct
 * placement. Enabling and disabling add the camera to the scene's VirtualCameraSystem and take it
 * out again.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/FollowOffsetBody.h"
#include "engine/camera/VirtualCameraSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

void VirtualCamera::UpdateState(float dt) {
    Transform& t = GetTransform();
    if (const SceneObject* target = follow.Get()) {
        if (auto* body = GetComponent<FollowOffsetBody>(); body && body->Enabled()) {
            const Transform& ft = target->GetTransform();
            t.SetPosition(body->Solve(ft.Position(), ft.Forward(), dt));
        }
    }
    if (const SceneObject* target = lookAt.Get()) {
        // Measured after the body has moved the object, so the aim fits this frame's position.
        const glm::vec3 aim = target->GetTransform().Position() + lookAtOffset - t.Position();
        // A target at the camera's own position gives no direction, so the rotation stays.
        if (glm::dot(aim, aim) > 1e-8f) {
            t.SetRotation(LookRotation(aim));
        }
    }
}

CameraState VirtualCamera::State() const {
    const Transform& t = GetTransform();
    CameraState state{t.Position(), t.Rotation(), fieldOfView};
    if (const SceneObject* target = lookAt.Get()) {
        state.hasLookAt = true;
        state.lookAtPoint = target->GetTransform().Position() + lookAtOffset;
    }
    return state;
}

void VirtualCamera::OnEnable() {
    GetScene().Extension<VirtualCameraSystem>().Register(*this);
}

void VirtualCamera::OnDisable() {
    GetScene().Extension<VirtualCameraSystem>().Unregister(*this);
}

}  // namespace Engine
