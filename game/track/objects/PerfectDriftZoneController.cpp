#include "game/track/objects/PerfectDriftZoneController.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/core/ABTesting.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"

namespace GamePlay::TrackObjects {
namespace {

constexpr float OVERLAY_EXTRA_WIDTH = 0.45f;
constexpr float OVERLAY_HEIGHT = 1.42f;
constexpr float TRIGGER_HEIGHT = 6;
constexpr float TRIGGER_DEPTH = 3;
constexpr float FIREWORKS_INSET = 1;

void SetupOverlay(Engine::SplineMeshComponent& overlay, const Engine::Handle<Engine::SplineComponent>& spline,
                  double clipFrom, double clipTo, int repeats, float trackWidth) {
    overlay.source = spline;
    overlay.extruder.clipFrom = clipFrom;
    overlay.extruder.clipTo = clipTo;
    if (!overlay.extruder.channels.empty()) {
        overlay.extruder.channels[0].repeatCount = repeats;
    }
    overlay.SetScale(glm::vec2(trackWidth + OVERLAY_EXTRA_WIDTH, OVERLAY_HEIGHT));
    overlay.RebuildImmediate();
}

}  // namespace

void PerfectDriftZoneController::Init(const Engine::Handle<Engine::SplineComponent>& spline, double _zoneFrom,
                                      double _zoneTo, float roadWidth) {
    isActive = false;
    _spline = spline;
    zoneFrom = _zoneFrom;
    zoneTo = _zoneTo;
    completePercent = 0;
    lastHapticTime = 0;
    zoneLength = zoneTo - zoneFrom;
    SetupZone(roadWidth);
    if (Engine::SplineMeshComponent* fill = FillZone.Get()) {
        FillMat = fill->GetComponent<Engine::MeshRenderer>();
        fill->GetSceneObject().SetActive(false);
    }
    Sleep();
}

void PerfectDriftZoneController::SetupZone(float trackWidth) {
    // Whole pattern segments, half-way cases to the even count.
    const int repeats = static_cast<int>(std::nearbyint(static_cast<float>(zoneLength / SEGMENT_PERCENT))) *
                        COPIES_PER_SEGMENT;
    // The fill's clip range starts empty, which extrudes nothing; the overlay stays hidden until it grows.
    if (Engine::SplineMeshComponent* fill = FillZone.Get()) {
        SetupOverlay(*fill, _spline, zoneFrom, zoneFrom, repeats, trackWidth);
    }
    if (Engine::SplineMeshComponent* drift = DriftZone.Get()) {
        SetupOverlay(*drift, _spline, zoneFrom, zoneTo, repeats, trackWidth);
    }
    if (Engine::BoxCollider* trigger = StartTrigger.Get()) {
        if (const Engine::SplineComponent* spline = _spline.Get()) {
            const Engine::SplineSample sample = spline->Evaluate(zoneFrom);
            Engine::Transform& t = trigger->GetTransform();
            t.SetPosition(sample.position);
            t.LookAt(sample.position + sample.direction, sample.normal);
        }
        trigger->size = glm::vec3(trackWidth, TRIGGER_HEIGHT, TRIGGER_DEPTH);
        trigger->MarkShapeChanged();
    }
    SetupFireworks(trackWidth - FIREWORKS_INSET);
}

void PerfectDriftZoneController::SetupFireworks(float width) {
    const Core::PrefabsManager* prefabs = Core::Managers::Prefabs();
    Engine::TemplateRef recipe;
    if (prefabs) {
        recipe = Core::ABTesting::CAMERA_VIEW_3RD ? prefabs->PZ_LiteFireworks : prefabs->PZ_Fireworks;
    }
    Engine::SceneObject& fireworks = GetScene().Instantiate(recipe, &GetSceneObject());
    Fireworks = fireworks.GetComponent<Engine::ParticleEmitter>();
    // One burst at each road edge: the effect's own emitter and its first child's, half the width out.
    if (Fireworks) {
        Fireworks->shapePosition = glm::vec3(width / 2, 0, 0);
    }
    const std::vector<Engine::SceneObject*>& children = fireworks.Children();
    if (auto* second = children.empty() ? nullptr : children[0]->GetComponent<Engine::ParticleEmitter>()) {
        second->shapePosition = glm::vec3(-width / 2, 0, 0);
    }
}

void PerfectDriftZoneController::Sleep() {
    overlaysAwake_ = false;
}

}  // namespace GamePlay::TrackObjects
