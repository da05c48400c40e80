/*
 * Fits a wall to the road width in Start: it first sets the sideways offsets of collider and mesh,
 * then rebuilds both so the new offsets take effect. Without an owning track, or with
 * IsApplyOffset off, the configured offsets stay and the rebuilds still happen.
 */
#include "game/track/HardBlockController.h"

#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/PathMeshComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/track/TrackManager.h"

namespace GamePlay::Track {
namespace {

// Distances from the road edge to each offset: on a road 10 wide the collider sits at 4.2 and the
// mesh at 4.6.
constexpr float COLLIDER_INSET = 0.8f;
constexpr float MESH_INSET = 0.4f;

// The side a wall was modelled on; 0 counts as the right.
float SideOf(float offset) {
    return offset >= 0 ? 1.0f : -1.0f;
}

}  // namespace

void HardBlockController::Start() {
    BlockMesh = GetComponent<Engine::SplineMeshComponent>();
    Engine::PathMeshComponent* collider = Collider.Get();
    if (IsApplyOffset) {
        if (TrackManager* track = TrackManager::Owning(GetSceneObject())) {
            const float w = track->GetRoadSize();
            if (collider) {
                // Only the sign of the old offset survives, so -3 on a road 10 wide becomes -4.2.
                collider->builder.offset = (w * 0.5f - COLLIDER_INSET) * SideOf(collider->builder.offset);
            }
            SetBlockMeshOffset(w);
        }
    }
    if (collider) {
        collider->RebuildImmediate();
        auto* filter = collider->GetComponent<Engine::MeshFilter>();
        auto* meshCollider = collider->GetComponent<Engine::MeshCollider>();
        if (filter && meshCollider) {
            // Must follow the rebuild, so that the collider receives the mesh made with the new
            // offset.
            meshCollider->SetMesh(filter->mesh);
        }
    }
    if (Engine::SplineMeshComponent* mesh = BlockMesh.Get()) {
        mesh->RebuildImmediate();
    }
}

void HardBlockController::SetBlockMeshOffset(float trackSize) {
    Engine::SplineMeshComponent* mesh = BlockMesh.Get();
    if (!mesh) {
        return;
    }
    const glm::vec2 offset = mesh->Offset();
    mesh->SetOffset(glm::vec2((trackSize * 0.5f - MESH_INSET) * SideOf(offset.x), offset.y));
}

}  // namespace GamePlay::Track
