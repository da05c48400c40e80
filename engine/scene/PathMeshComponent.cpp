/*
 * Builds a strip mesh along a spline, the one in `source` or else the one on this object, and
 * gives it to this object's MeshFilter only when the build worked.
 */
#include "engine/scene/PathMeshComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/SplineComponent.h"

namespace Engine {

bool PathMeshComponent::RebuildImmediate() {
    SplineComponent* spline = source ? source.Get() : GetComponent<SplineComponent>();
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!spline || !filter) {
        return false;
    }
    auto mesh = spline->BuildMesh(builder, GetSceneObject());
    if (!mesh) {
        return false;
    }
    filter->SetMesh(std::move(mesh));
    return true;
}

}  // namespace Engine
