/*
 * Sets a chain part down at a given point and builds what hangs on its road: a collider strip, the
 * road mesh and a row of coins. Init drives the order: position, spline rebuild, width, coins, and
 * last the end point handed back for the next part. Coins are placed by percent along the road
 * spline, and their span is reported to the track's TrackSplines under partId, which therefore has
 * to be set first. A part without a road spline gets no coins and returns its own lowered
 * position.
 */
#include "game/track/TrackPartController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/core/ABTesting.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"
#include "game/score/ScoreManager.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackPartColliderController.h"
#include "game/track/TrackSplines.h"

namespace GamePlay::Track {
namespace {

constexpr float JOINT_DROP = 0.05f;
// The row starts 0.01 to 0.045 before the chosen control point and its fifth coin sits 4 * 0.018 =
// 0.072 further on, so the row always straddles that point.
constexpr float COIN_ROW_START_MIN = -0.045f;
constexpr float COIN_ROW_START_MAX = -0.01f;
constexpr float COIN_SPACING = 0.018f;
constexpr float COIN_SIDE_BASE = 2.8f;
constexpr float COIN_SIDE_PER_DIFFICULTY = 2.4f;
constexpr float COIN_LIFT = 0.5f;
constexpr float COIN_SPAN = 0.1f;
// A loop keeps checkpoints off most of its length, wherever its coins are.
constexpr float LOOP_COIN_SPAN_START = 0.155f;
constexpr float LOOP_COIN_SPAN_LENGTH = 0.495f;

}  // namespace

glm::vec3 TrackPartController::Init(int _partId, glm::vec3 pos, float roadSize) {
    partId = _partId;
    // The returned point includes this drop, so drops add up when each result is passed to the
    // next Init: the third part lies 0.15 below the first position given.
    pos.y -= JOINT_DROP;
    GetTransform().SetPosition(pos);
    Engine::SplineComponent* spline = RoadSpline.Get();
    if (spline) {
        // Has to come before the collider, the coins and the end point, which all read this
        // spline.
        spline->Rebuild();
    }
    if (!isBonusPlatform) {
        SetTrackWidth(roadSize);
        const ScoreManager* score = Core::Managers::Score();
        const TrackManager* track = OwnerTrack();
        // Coins start with race 2 and are left out on bonus tracks; without a score manager there
        // are none either.
        if (score && score->currentRace > 1 && !(track && track->isBonusTrack())) {
            CreateCoins();
        }
    }
    if (!spline || spline->PointCount() == 0) {
        return pos;
    }
    // The local end point is added as it is, which relies on parts being placed by translation
    // alone, without rotation or scale.
    return pos + spline->GetPointPosition(spline->PointCount() - 1, Engine::SplineSpace::Local);
}

void TrackPartController::SetTrackWidth(float trackWidth) {
    Engine::SplineMeshComponent* mesh = RoadMesh.Get();
    if (!IsLoopPart) {
        Engine::SceneObject* parent = mesh ? mesh->GetSceneObject().Parent() : nullptr;
        const Core::PrefabsManager* prefabs = Core::Managers::Prefabs();
        Engine::SceneObject& collider = GetScene().Instantiate(
            prefabs ? prefabs->TrackColliderPrefab : nullptr, parent ? parent : &GetSceneObject());
        if (auto* controller = collider.GetComponent<TrackPartColliderController>()) {
            // A path size of 0 selects the default strip width, the track width plus its extra
            // margin.
            controller->Create(trackWidth, RoadSpline, 0);
        }
    }
    if (mesh) {
        mesh->SetScale(glm::vec2(trackWidth, 1));
        mesh->RebuildImmediate();
    }
}

void TrackPartController::CreateCoins() {
    Engine::SplineComponent* spline = RoadSpline.Get();
    if (!spline) {
        return;
    }
    Engine::SceneObject& holder = GetScene().CreateObject("Coins");
    holder.SetParent(&GetSceneObject(), true);
    // All slots exist as null first, because the loop below fills them by index.
    Coins.assign(coinsCount, nullptr);

    const int k = GetSpawnPointId();
    const float start = static_cast<float>(spline->GetPointPercent(k)) +
                        Engine::Random::Range(COIN_ROW_START_MIN, COIN_ROW_START_MAX);
    const float side = GetConvexShift(k);
    const ScoreManager* score = Core::Managers::Score();
    const float d = score ? score->globalDifficulty : 0.0f;
    const Core::PrefabsManager* prefabs = Core::Managers::Prefabs();
    for (int i = 0; i < coinsCount; ++i) {
        Engine::SceneObject& coin = GetScene().Instantiate(prefabs ? prefabs->CoinPrefab : nullptr, &holder);
        Coins[i] = &coin;
        const Engine::SplineSample sample = spline->Evaluate(start + COIN_SPACING * static_cast<float>(i));
        const glm::vec3 outward = sample.right * side;
        // Difficulty pushes the row away from the centre line: 2.8 units at 0, 4.0 at 0.5 and 5.2
        // at 1.
        const glm::vec3 position = sample.position +
                                   outward * (COIN_SIDE_BASE + COIN_SIDE_PER_DIFFICULTY * d) +
                                   glm::vec3(0, COIN_LIFT, 0);
        if (Core::ABTesting::CAMERA_VIEW_3RD) {
            coin.GetTransform().SetLocalScale(glm::vec3(Core::Constants::COINS_SIZE));
        }
        coin.GetTransform().SetPosition(position);
        coin.GetTransform().LookAt(position + outward);
    }
    if (TrackManager* track = OwnerTrack()) {
        if (TrackSplines* splines = track->TrackSpline()) {
            if (IsLoopPart) {
                splines->AddCoinsPlacement(partId, LOOP_COIN_SPAN_START, LOOP_COIN_SPAN_LENGTH);
            } else {
                // The reported span of 0.1 covers the 0.072 the coins really take, with a little
                // room after the last one.
                splines->AddCoinsPlacement(partId, start, COIN_SPAN);
            }
        }
    }
}

int TrackPartController::GetSpawnPointId() const {
    if (!CoinsSpawnPoints.empty()) {
        return CoinsSpawnPoints[Engine::Random::Range(0, static_cast<int>(CoinsSpawnPoints.size()))];
    }
    const int points = RoadSpline ? RoadSpline->PointCount() : 0;
    // The upper bound is exclusive, as the index pick above relies on, so six points give 2 to 4.
    // The road needs at least four points for this range to hold a value.
    return Engine::Random::Range(2, points - 1);
}

float TrackPartController::GetConvexShift(int _index) const {
    const Engine::SplineComponent* spline = RoadSpline.Get();
    if (!spline || spline->PointCount() < 3) {
        return 1;
    }
    // A spawn point at either end has no bend of its own; use its nearest inner point.
    const int k = std::clamp(_index, 1, spline->PointCount() - 2);
    // Height is dropped so that a climb or dip cannot be taken for a bend.
    auto flat = [&](int index) {
        glm::vec3 p = spline->GetPointPosition(index, Engine::SplineSpace::Local);
        p.y = 0;
        return p;
    };
    const glm::vec3 a = flat(k - 1);
    const glm::vec3 u = glm::normalize(flat(k) - a);
    const glm::vec3 v = glm::normalize(flat(k + 1) - a);
    // With a = (0,0,0), the point at (0,0,1) and the next at (1,0,2), the cross product's y is
    // about 0.45, so the result is -1 and the coins go against the spline's right vector. A
    // straight road gives 0 and also ends up at -1.
    return glm::cross(u, v).y >= 0 ? -1.0f : 1.0f;
}

TrackManager* TrackPartController::OwnerTrack() const {
    return TrackManager::Owning(GetSceneObject());
}

}  // namespace GamePlay::Track
