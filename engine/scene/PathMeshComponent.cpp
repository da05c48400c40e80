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
    spline->Rebuild();
    PathMeshBuilder settings = builder;
    settings.skipRanges.insert(settings.skipRanges.end(), spline->gaps.begin(), spline->gaps.end());
    settings.space = SplineSpace::World;
    MeshData world;
    if (!settings.Build(spline->spline, world)) {
        return false;
    }
    auto local = std::make_shared<MeshData>();
    local->Append(world, GetTransform().WorldToLocal());
    filter->SetMesh(std::move(local));
    return true;
}

}  // namespace Engine
