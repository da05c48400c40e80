/*
 * Places a spline by its object's transform and carries meshes from the spline's local space
 * through world space into another object's.
 */
#include "engine/scene/SplineComponent.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace Engine {

void SplineComponent::Rebuild() {
    spline.SetTransform(GetTransform().LocalToWorld());
}

std::shared_ptr<MeshData> SplineComponent::IntoSpaceOf(MeshData splineLocal,
                                                       const SceneObject& target) const {
    const glm::mat4 relative = target.GetTransform().WorldToLocal() * GetTransform().LocalToWorld();
    bool identity = true;
    for (int c = 0; c < 4 && identity; ++c) {
        for (int r = 0; r < 4 && identity; ++r) {
            // Rounding can leave 0.999999 on the diagonal even for the spline's own object; within
            // 1e-5 that counts as identity, and the mesh is moved instead of copied.
            identity = std::abs(relative[c][r] - (c == r ? 1.0f : 0.0f)) < 1e-5f;
        }
    }
    if (identity) {
        return std::make_shared<MeshData>(std::move(splineLocal));
    }
    auto moved = std::make_shared<MeshData>();
    moved->Append(splineLocal, relative);
    return moved;
}

}  // namespace Engine
