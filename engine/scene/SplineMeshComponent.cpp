/*
 * Turns a spline and the extruder settings into a mesh on this object's MeshFilter, reusing an
 * earlier result when the inputs are equal. RebuildImmediate refreshes the spline, forms a cache
 * key and builds on a miss. Scale and offset changes go to the first channel and show at the next
 * rebuild.
 */
#include "engine/scene/SplineMeshComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/SplineComponent.h"
#include "engine/spline/ExtrusionCache.h"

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
    // The spline follows its object whether or not the mesh is built again.
    spline->Rebuild();
    ExtrusionCache::Key key = ExtrusionCache::KeyOf(spline->spline, extruder);
    // The mesh is in this object's local space, so the same spline followed from another placement
    // needs its own entry.
    key.Add(spline->gaps);
    key.Add(GetTransform().LocalToWorld());
    ExtrusionCache& cache = ExtrusionCache::Instance();
    if (std::shared_ptr<MeshData> known = cache.Find(key)) {
        filter->SetMesh(std::move(known));
        return true;
    }
    auto mesh = spline->BuildMesh(extruder, GetSceneObject());
    if (!mesh) {
        return false;
    }
    // Remember takes the pointer before the filter does; in the other order it would be handed a
    // moved-from one.
    cache.Remember(std::move(key), mesh);
    filter->SetMesh(std::move(mesh));
    return true;
}

}  // namespace Engine
