#include "game/track/TrackPartColliderController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/PathMeshComponent.h"
#include "engine/scene/SplineComponent.h"

namespace GamePlay::Track {
namespace {

constexpr float COLLIDER_EXTRA_WIDTH = 1.5f;

}  // namespace

void TrackPartColliderController::Create(float roadSize,
                                         const Engine::Handle<Engine::SplineComponent>& roadSpline,
                                         float pathSize) {
    auto* generator = GetComponent<Engine::PathMeshComponent>();
    if (!generator) {
        return;
    }
    generator->source = roadSpline;
    generator->builder.width = pathSize != 0 ? pathSize : roadSize + COLLIDER_EXTRA_WIDTH;
    generator->RebuildImmediate();
    // The strip is final: nothing may regenerate it under the cars.
    GetScene().Destroy(*generator);
    auto* filter = GetComponent<Engine::MeshFilter>();
    auto* collider = GetComponent<Engine::MeshCollider>();
    if (filter && collider) {
        collider->SetMesh(filter->mesh);
    }
}

}  // namespace GamePlay::Track
