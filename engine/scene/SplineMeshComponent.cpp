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
    auto mesh = spline->BuildMesh(extruder, GetSceneObject());
    if (!mesh) {
        return false;
    }
    filter->SetMesh(std::move(mesh));
    return true;
}

}  // namespace Engine
