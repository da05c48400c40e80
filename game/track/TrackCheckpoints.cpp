/*
 * Spaces gates along the joined path and keeps a handle to each for restarts and resets. Create
 * works out the spacing from the difficulty and needs the path to be joined already. It replaces
 * the holder handle without destroying an earlier holder, so DestroyCheckpoints has to run before
 * a rebuild.
 */
#include "game/track/TrackCheckpoints.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"
#include "game/score/ScoreManager.h"
#include "game/track/TrackSplines.h"
#include "game/track/objects/CheckpointController.h"

namespace GamePlay::Track {
namespace {

constexpr float BASE_SPACING = 130;
constexpr float SPACING_PER_DIFFICULTY = 50;

}  // namespace

void TrackCheckpoints::Awake() {
    TrackSpline = GetComponent<TrackSplines>();
}

void TrackCheckpoints::Create(float _roadWidth) {
    const ScoreManager* score = Core::Managers::Score();
    // Difficulty 1 gives 180 units, difficulty 0 or a missing score manager 130.
    deltaDistance = BASE_SPACING + SPACING_PER_DIFFICULTY * (score ? score->globalDifficulty : 0.0f);
    Checkpoints.clear();
    roadWidth = _roadWidth;
    Engine::SceneObject& holder = GetScene().CreateObject("Checkpoints", &GetSceneObject());
    holder.GetTransform().SetPosition(glm::vec3(0));
    CheckpointsTransform = &holder;
    checkpointId = 1;
    TryAddCheckpoint(deltaDistance);
}

void TrackCheckpoints::TryAddCheckpoint(float distance) {
    const TrackSplines* spline = TrackSpline.Get();
    // A spacing of zero or less would keep the loop below from ending.
    if (!spline || deltaDistance <= 0) {
        return;
    }
    // With a path of 600 and a spacing of 180, gates stand at 180 and 360; at 540 only 60 remain,
    // so none is added.
    while (spline->length() - distance >= deltaDistance) {
        AddCheckPointAt(spline->GetSplineResult(distance));
        distance += deltaDistance;
    }
}

void TrackCheckpoints::AddCheckPointAt(const Engine::SplineSample& result) {
    const Core::PrefabsManager* prefabs = Core::Managers::Prefabs();
    Engine::SceneObject& gate =
        GetScene().Instantiate(prefabs ? prefabs->CheckpointPrefab : nullptr, CheckpointsTransform.Get());
    auto* controller = gate.GetComponent<TrackObjects::CheckpointController>();
    if (controller) {
        controller->Init(checkpointId, result.position, result.direction, roadWidth * result.size);
    }
    // Stored even when the controller is null, so that list index and gate id stay one apart;
    // HasCheckpoint then answers false for that entry.
    Checkpoints.emplace_back(controller);
    checkpointId += 1;
}

void TrackCheckpoints::DestroyCheckpoints() {
    if (Engine::SceneObject* holder = CheckpointsTransform.Get()) {
        GetScene().Destroy(*holder);
    }
    CheckpointsTransform.Reset();
    Checkpoints.clear();
}

bool TrackCheckpoints::HasCheckpoint(int index) const {
    return index >= 0 && index < static_cast<int>(Checkpoints.size()) && Checkpoints[index];
}

std::array<glm::vec3, 2> TrackCheckpoints::GetCheckpointPos(int index) const {
    if (!HasCheckpoint(index)) {
        return {glm::vec3(0), glm::vec3(0, 0, 1)};
    }
    return Checkpoints[index]->GetPos();
}

void TrackCheckpoints::ResetCheckpoints() {
    for (const auto& checkpoint : Checkpoints) {
        if (checkpoint) {
            checkpoint->ResetCheckpoint();
        }
    }
}

}  // namespace GamePlay::Track
