/*
 * Fits the start of the track to the race: Init sinks and places the part, sets up the gates and
 * borders, stretches the road to the given width and returns the point where the chain continues.
 * SetApronActive relies on the border flag that Init stores, so it has to be called after it.
 */
#include "game/track/StartPartController.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/PathMeshComponent.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/track/objects/StartGateController.h"

namespace GamePlay::Track {
namespace {

constexpr float JOINT_DROP = 0.01f;
constexpr float COLLIDER_EXTRA_WIDTH = 1;

}  // namespace

glm::vec3 StartPartController::Init(glm::vec3 pos, float _roadSize, bool isBonusTrack, bool _isBorders) {
    roadSize = _roadSize;
    pos.y -= JOINT_DROP;
    GetTransform().SetPosition(pos);
    if (TrackObjects::StartGateController* gates = StartGates.Get()) {
        gates->Init(roadSize, isBonusTrack);
        // Read after the gates' own Init, so a move made there is included. Without gates
        // startLinePos keeps its earlier value.
        const glm::vec3 gatesPos = gates->GetTransform().Position();
        startLinePos = glm::vec3(0, gatesPos.y, gatesPos.z);
    }
    isBorders = _isBorders;
    for (const auto& border : Borders) {
        if (border) {
            border->SetActive(_isBorders);
        }
    }
    SetTrackWidth(roadSize);
    const Engine::SplineComponent* spline = RoadSpline.Get();
    if (!spline || spline->PointCount() == 0) {
        return pos;
    }
    return pos + spline->GetPointPosition(spline->PointCount() - 1, Engine::SplineSpace::World);
}

void StartPartController::SetTrackWidth(float trackWidth) {
    if (Engine::SplineComponent* spline = RoadSpline.Get()) {
        // The spline comes first because the collider strip runs along it.
        spline->Rebuild();
    }
    if (Engine::PathMeshComponent* collider = RoadCollider.Get()) {
        collider->builder.width = trackWidth + COLLIDER_EXTRA_WIDTH;
        collider->RebuildImmediate();
        auto* filter = collider->GetComponent<Engine::MeshFilter>();
        auto* meshCollider = collider->GetComponent<Engine::MeshCollider>();
        if (filter && meshCollider) {
            // Handed over after the rebuild, so the collider takes the mesh of the new width.
            meshCollider->SetMesh(filter->mesh);
        }
    }
    if (Engine::SceneObject* surface = ApronSurface.Get()) {
        Engine::Transform& t = surface->GetTransform();
        t.SetLocalScale({trackWidth, t.LocalScale().y, t.LocalScale().z});
    }
    if (Engine::SplineMeshComponent* mesh = RoadMesh.Get()) {
        mesh->SetScale(glm::vec2(trackWidth, 1));
        mesh->RebuildImmediate();
    }
}

void StartPartController::SetApronActive(bool active) {
    if (Engine::SceneObject* borders = ApronBorders.Get()) {
        // Follows the stored flag and not `active`: the apron's borders depend on the race alone.
        borders->SetActive(isBorders);
    }
    if (Engine::SceneObject* apron = Apron.Get()) {
        apron->SetActive(active);
    }
}

}  // namespace GamePlay::Track
