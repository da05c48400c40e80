/*
 * Places the finish part and, when the END_LEVEL_JUMP switch is on, adapts it to the track. Init
 * sets the position first, because the walls are later placed through this object's transform.
 * SetupRoad then fits the road and its collider to the width, and either aligns the two entry
 * walls or hides them. With the switch off, Init only moves the part and CleanBonusWallBlocks does
 * nothing.
 */
#include "game/track/FinishPartController.h"

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/core/ABTesting.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"
#include "game/track/TrackPartColliderController.h"
#include "game/track/objects/FinishScaleController.h"

namespace GamePlay::Track {
namespace {

constexpr float JOINT_DROP = 0.01f;
constexpr float COLLIDER_EXTRA_WIDTH = 1.5f;
constexpr float WALL_HEIGHT = 0.5f;
constexpr glm::vec3 WALL_OUTER{15, WALL_HEIGHT, 10};
constexpr float WALL_THICKNESS = 0.8f;
constexpr float WALL_MID = 0.48f;
constexpr float WALL_INWARD = 0.4f;

// Places `wall` at `localPos` of the finish part, its forward along `localForward`.
void PlaceWall(const Engine::Transform& finish, Engine::SceneObject& wall, const glm::vec3& localPos,
               const glm::vec3& localForward, const glm::vec3& scale) {
    Engine::Transform& t = wall.GetTransform();
    // Positions and directions go through world space, so the result does not depend on which
    // object the wall is parented to. The finish's up vector keeps the wall upright relative to
    // the finish.
    const glm::vec3 world = finish.TransformPoint(localPos);
    t.SetPosition(world);
    t.LookAt(world + finish.TransformDirection(localForward), finish.Up());
    t.SetLocalScale(scale);
}

}  // namespace

glm::vec3 FinishPartController::Init(glm::vec3 pos, float trackWidth, bool isBorders) {
    pos.y -= JOINT_DROP;
    GetTransform().SetPosition(pos);
    if (Core::ABTesting::END_LEVEL_JUMP) {
        SetupRoad(trackWidth, isBorders);
    }
    return pos;
}

void FinishPartController::SetupRoad(float trackWidth, bool isBorders) {
    SetRoadkWidth(trackWidth);
    if (isBorders) {
        SetupBorders(trackWidth);
        return;
    }
    for (const auto& wall : {RightBorderBlock, LeftBorderBlock}) {
        if (wall) {
            wall->SetActive(false);
        }
    }
}

// The spline is resized and rebuilt before the collider and the mesh are made from it. Each call
// instantiates another collider and removes none. `trackWidth` must not be zero, as the collider's
// scale divides by it: width 10 gives 11.5 / 10 = 1.15.
void FinishPartController::SetRoadkWidth(float trackWidth) {
    Engine::SplineComponent* spline = RoadSpline.Get();
    if (spline) {
        spline->SetPointSize(0, trackWidth);
        spline->Rebuild();
    }
    Engine::SplineMeshComponent* mesh = RoadMesh.Get();
    // The collider becomes a sibling of the road mesh, or a child of this object when there is no
    // mesh or it has no parent.
    Engine::SceneObject* parent = mesh ? mesh->GetSceneObject().Parent() : nullptr;
    const Core::PrefabsManager* prefabs = Core::Managers::Prefabs();
    Engine::SceneObject& collider = GetScene().Instantiate(prefabs ? prefabs->TrackColliderPrefab : nullptr,
                                                           parent ? parent : &GetSceneObject());
    if (auto* controller = collider.GetComponent<TrackPartColliderController>()) {
        // The road's point size already carries the width, so the strip scales it.
        controller->Create(trackWidth, RoadSpline, (trackWidth + COLLIDER_EXTRA_WIDTH) / trackWidth);
    }
    if (mesh) {
        mesh->RebuildImmediate();
    }
}

// For w = 10 the right wall runs from (5, 0.5, 0) to (15, 0.5, 10), so its z scale is about 14.14.
// Its centre is 0.48 of the way along, then 0.4 inward: (9.4, 0.5, 4.8). Its forward points back
// towards the road.
void FinishPartController::SetupBorders(float w) {
    const glm::vec3 inner(w * 0.5f, WALL_HEIGHT, 0);
    const glm::vec3 scale(WALL_THICKNESS, 1, glm::distance(inner, WALL_OUTER));
    const glm::vec3 mid = inner + (WALL_OUTER - inner) * WALL_MID + glm::vec3(-WALL_INWARD, 0, 0);
    const Engine::Transform& finish = GetTransform();
    if (Engine::SceneObject* right = RightBorderBlock.Get()) {
        PlaceWall(finish, *right, mid, glm::normalize(inner - WALL_OUTER), scale);
    }
    if (Engine::SceneObject* left = LeftBorderBlock.Get()) {
        // The left wall negates x in both end points and in the centre, so its inward shift is
        // mirrored too; the length is the same and `scale` is reused.
        const glm::vec3 mirroredInner(-inner.x, inner.y, inner.z);
        const glm::vec3 mirroredOuter(-WALL_OUTER.x, WALL_OUTER.y, WALL_OUTER.z);
        PlaceWall(finish, *left, glm::vec3(-mid.x, mid.y, mid.z),
                  glm::normalize(mirroredInner - mirroredOuter), scale);
    }
}

void FinishPartController::CleanBonusWallBlocks() {
    if (!Core::ABTesting::END_LEVEL_JUMP) {
        return;
    }
    if (TrackObjects::FinishScaleController* scale = FinishScale.Get()) {
        scale->CleanBonusWallBlocks();
    }
}

}  // namespace GamePlay::Track
