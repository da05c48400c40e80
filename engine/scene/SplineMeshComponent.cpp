#include "engine/scene/SplineMeshComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/SplineComponent.h"

namespace Engine {

SplineComponent* SplineMeshComponent::Source() const {
    return source ? source.Get() : GetComponent<SplineComponent>();
}

void SplineMeshComponent::SetScale(glm::vec2 scale) {
    if (!extruder.channels.empty()) {
        extruder.channels[0].scale = scale;
    }
}

glm::vec2 SplineMeshComponent::Scale() const {
    return extruder.channels.empty() ? glm::vec2(1) : extruder.channels[0].scale;
}

void SplineMeshComponent::SetOffset(glm::vec2 offset) {
    if (!extruder.channels.empty()) {
        extruder.channels[0].offset = offset;
    }
}

glm::vec2 SplineMeshComponent::Offset() const {
    return extruder.channels.empty() ? glm::vec2(0) : extruder.channels[0].offset;
}

bool SplineMeshComponent::RebuildImmediate() {
    SplineComponent* spline = Source();
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!spline || !filter) {
        return false;
    }
    spline->Rebuild();
    SplineMeshExtruder settings = extruder;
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
