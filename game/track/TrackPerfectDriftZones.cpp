/*
 * Walks the finished chain from turn to turn and spawns a drift zone object on each turn that
 * TrackSplines reports. Create sets the gap, road width and parent object that TryToAddZone reads,
 * so it has to run first, and the splines must already be built.
 */
#include "game/track/TrackPerfectDriftZones.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"
#include "game/score/ScoreManager.h"
#include "game/track/TrackSplines.h"
#include "game/track/objects/PerfectDriftZoneController.h"

namespace GamePlay::Track {
namespace {

constexpr float SCAN_START = 0.1f;
constexpr float SCAN_STEP = 0.045f;

}  // namespace

void TrackPerfectDriftZones::Awake() {
    TrackSpline = GetComponent<TrackSplines>();
}

void TrackPerfectDriftZones::Create(float _roadSize) {
    const ScoreManager* score = Core::Managers::Score();
    const float difficulty = score ? score->globalDifficulty : 0.0f;
    // Difficulty 0 gives a gap of 0.35, 0.4 gives 0.212, and from two thirds upward it stays at
    // 0.12.
    deltaTurnPercent = std::clamp(1.0f - 1.5f * difficulty, 0.0f, 1.0f) * 0.23f + 0.12f;
    roadSize = _roadSize;
    Engine::SceneObject& zones = GetScene().CreateObject("PerfectDriftZones", &GetSceneObject());
    zones.GetTransform().SetPosition(glm::vec3(0));
    ZonesTransform = &zones;
    TryToAddZone(SCAN_START);
}

void TrackPerfectDriftZones::TryToAddZone(float fromPercent) {
    TrackSplines* spline = TrackSpline.Get();
    if (!spline) {
        return;
    }
    const Core::PrefabsManager* prefabs = Core::Managers::Prefabs();
    float from = fromPercent;
    TurnZoneData data;
    // The search also ends once less than one gap of chain is left.
    while (static_cast<float>(spline->count()) - from >= deltaTurnPercent &&
           spline->GetTrackTurn(from, data, SCAN_STEP)) {
        Engine::SceneObject& zone =
            GetScene().Instantiate(prefabs ? prefabs->PerfectDriftZonePrefab : nullptr, ZonesTransform.Get());
        if (auto* controller = zone.GetComponent<TrackObjects::PerfectDriftZoneController>()) {
            controller->Init(data.ZoneSpline, data.zoneFrom, data.zoneTo, roadSize);
        }
        // Resuming a full gap past the end of the last scan keeps the loop moving forward.
        from = data.trackPercent + deltaTurnPercent;
    }
}

// Create replaces the stored parent, so call this before building again while the old zones can
// still be reached.
void TrackPerfectDriftZones::DestroyZones() {
    if (Engine::SceneObject* zones = ZonesTransform.Get()) {
        GetScene().Destroy(*zones);
    }
    ZonesTransform.Reset();
}

}  // namespace GamePlay::Track
