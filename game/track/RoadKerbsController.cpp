/*
 * Keeps the kerbs matched to the road by checking each LateUpdate whether the road's filter holds
 * a different mesh object. On a change it copies the road's shape settings to its own extrusion
 * and rebuilds at once.
 */
#include "game/track/RoadKerbsController.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/track/content/TrackMeshes.h"

namespace GamePlay::Track {

void RoadKerbsController::LateUpdate() {
    Follow();
}

void RoadKerbsController::Follow() {
    Engine::SplineMeshComponent* road = Road.Get();
    auto* own = GetComponent<Engine::SplineMeshComponent>();
    if (!road || !own) {
        SetEnabled(false);
        return;
    }
    const auto* roadFilter = road->GetComponent<Engine::MeshFilter>();
    const void* roadMesh = roadFilter ? roadFilter->mesh.get() : nullptr;
    // The pointer serves only as an identity and is never dereferenced. It starts null, so a road
    // without a mesh causes no build.
    if (roadMesh == builtFor_) {
        return;
    }
    builtFor_ = roadMesh;
    own->source = road->source;
    own->SetScale(road->Scale());
    // Clipping and skipped ranges are copied so the kerbs begin, end and break where the road
    // does.
    own->extruder.clipFrom = road->extruder.clipFrom;
    own->extruder.clipTo = road->extruder.clipTo;
    own->extruder.skipRanges = road->extruder.skipRanges;
    if (!road->extruder.channels.empty() && !own->extruder.channels.empty()) {
        own->extruder.channels[0].repeatCount = road->extruder.channels[0].repeatCount;
    }
    own->RebuildImmediate();
}

Engine::MeshData RoadKerbsController::Profile(int slices) {
    constexpr float OUTER = 0.5f;
    constexpr float INNER = OUTER - KERB_SHARE;
    // The lip is 0.05 * 0.3 = 0.015, so the right kerb rises from x = 0.45 to 0.465 and stays
    // level up to 0.5.
    constexpr float LIP = KERB_SHARE * 0.3f;
    Engine::MeshData mesh = Content::TrackMeshes::Sweep(
        {{-OUTER, 0.0f}, {-OUTER, 0.22f}, {-INNER - LIP, 0.22f}, {-INNER, 0.02f}}, false, slices);
    mesh.Append(Content::TrackMeshes::Sweep(
        {{INNER, 0.02f}, {INNER + LIP, 0.22f}, {OUTER, 0.22f}, {OUTER, 0.0f}}, false, slices));
    return mesh;
}

}  // namespace GamePlay::Track
