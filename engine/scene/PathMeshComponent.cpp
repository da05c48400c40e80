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
    settings.space = SplineSpace::Local;
    MeshData mesh;
    if (!settings.Build(spline->spline, mesh)) {
        return false;
    }
    filter->SetMesh(spline->IntoSpaceOf(std::move(mesh), GetSceneObject()));
    return true;
}

}  // namespace Engine
