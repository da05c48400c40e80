/*
 * Measures how far a drift carries the car through a stretch of spline. Init lays out the
 * overlays, trigger and fireworks and subscribes to the track's events; OnStartDrifting opens an
 * attempt, and drift events then move the fill point until the zone is completed or the attempt
 * ends. The fill point lives in the fill overlay's clip end, so progress and picture share one
 * value. following_ decides whether drift is heeded, overlaysAwake_ whether fill changes may
 * rebuild meshes, and isActive whether the fill has been shown.
 */
#include "game/track/objects/PerfectDriftZoneController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/core/ABTesting.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"
#include "game/services/VibroManager.h"
#include "game/track/TrackManager.h"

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
    // Rebuilt without asking the awake flag, so both overlays are brought up to date before Init
    // puts the zone to sleep.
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
    // Needed before SetupZone, which derives the pattern count from it. UpdateZone divides by it,
    // so zoneTo must lie beyond zoneFrom.
    zoneLength = zoneTo - zoneFrom;
    SetupZone(roadWidth);
    if (Engine::SplineMeshComponent* fill = FillZone.Get()) {
        FillMat = fill->GetComponent<Engine::MeshRenderer>();
        fill->GetSceneObject().SetActive(false);
    }
    Sleep();
    // One flag covers both subscriptions, so a repeated Init does not make each drift event drive
    // the zone twice.
    if (!respawnSubscribed_) {
        respawnSubscribed_ = true;
        if (Track::TrackManager* track = Track::TrackManager::Owning(GetSceneObject())) {
            track->OnPlayerRespawn.Subscribe(*this, [this] { ResetZone(); });
            // Once, here: subscribing when the car drives in would touch the heap mid-race. The zone
            // ignores the drift while no attempt follows it.
            track->OnPlayerDrift.Subscribe(*this,
                                           [this](glm::vec3 carPos, float driftValue, bool isGrounded) {
                                               UpdateZone(carPos, driftValue, isGrounded);
                                           });
        }
    }
}

// Both overlays get the pattern count of the whole zone, however little of it they show. A zone of
// 0.18 is 4 segments and 24 copies; one shorter than half a segment rounds to 0.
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
            // Turned along the spline, so the box's width lies across the road and its depth along
            // it.
            t.LookAt(sample.position + sample.direction, sample.normal);
        }
        trigger->SetSize(glm::vec3(trackWidth, TRIGGER_HEIGHT, TRIGGER_DEPTH));
    }
    // A road 10 wide passes 9, which puts the bursts 4.5 to either side, half a unit inside the
    // edges.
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

void PerfectDriftZoneController::ActivateFillZone() {
    overlaysAwake_ = true;
    if (FillZone) {
        FillZone->GetSceneObject().SetActive(true);
    }
    // Keeps UpdateZone from coming here again until Init or ResetZone clears it.
    isActive = true;
}

double PerfectDriftZoneController::FillEnd() const {
    // Without a fill overlay there is nowhere to keep progress, so the fill point reads as the
    // zone's start.
    return FillZone ? FillZone->extruder.clipTo : zoneFrom;
}

void PerfectDriftZoneController::SetFillEnd(double percent) {
    // The fill runs from the zone's start to `percent`, the drift overlay from there on. The overlays
    // are only looks: while nothing draws the frames, their meshes are not regenerated.
    const bool regenerate = overlaysAwake_ && GetScene().IsDrawn();
    if (FillZone) {
        // Written even while asleep or undrawn, because FillEnd reads the progress back from here;
        // only the mesh work may be skipped.
        FillZone->extruder.clipTo = percent;
        if (regenerate) {
            FillZone->RebuildImmediate();
        }
    }
    if (DriftZone) {
        DriftZone->extruder.clipFrom = percent;
        if (regenerate) {
            DriftZone->RebuildImmediate();
        }
    }
}

void PerfectDriftZoneController::OnStartDrifting(std::function<void()> callback) {
    OnPerfectDriftCopleteCallback = std::move(callback);
    if (StartTrigger) {
        // The trigger stays off after the attempt too, until ResetZone brings it back.
        StartTrigger->GetSceneObject().SetActive(false);
    }
    if (auto* vibro = Core::Managers::Vibro()) {
        vibro->TriggerMediumImpact();
    }
    following_ = true;
}

void PerfectDriftZoneController::UpdateZone(const glm::vec3& carPos, float driftValue, bool isGrounded) {
    // Only an attempt in progress follows the drift.
    if (!following_) {
        return;
    }
    // Leaving the ground or letting the drift fade ends the attempt at once. The fill keeps its
    // place, and later drift events are ignored until OnStartDrifting is called again.
    if (!isGrounded || driftValue < 0.03f) {
        OnDriftZoneEnd();
        return;
    }
    // The fill appears on the first step that really drifts, not on entering the trigger.
    if (!isActive) {
        ActivateFillZone();
    }
    const Engine::SplineComponent* spline = _spline.Get();
    if (!spline) {
        return;
    }
    // The fill point trails the car by 0.0015 of the spline, so a zone ending at 0.5 completes
    // when the car projects to about 0.5015.
    double p = spline->Project(carPos, 3).percent - 0.0015;
    if (p >= zoneTo) {
        OnPerfectDriftComplete();
        // Has to follow the completion: it puts the overlays to sleep, and the final fill would
        // then not be rebuilt. It also stops following, so the next step cannot complete the zone
        // again.
        OnDriftZoneEnd();
    } else if (p < zoneFrom) {
        // Past 30 % completion, a projection before the zone's start does not stop the fill, which
        // goes on by the last measured advance: from 0.40 with deltaFill 0.004 to 0.404. Earlier
        // than that the fill stays put and completePercent clamps to 0.
        if (completePercent > 0.3f) {
            p = FillEnd() + deltaFill;
            SetFillEnd(p);
        }
    } else {
        deltaFill = p - FillEnd();
        // A jump of 0.2 of the spline or more is not drawn into the fill. A negative advance means
        // the car projects behind the fill point, which ends the attempt.
        if (deltaFill < 0.2) {
            if (deltaFill < 0) {
                OnDriftZoneEnd();
            } else {
                SetFillEnd(p);
            }
        }
    }
    // In a zone from 0.40 to 0.60, p = 0.45 gives 0.25. The clamp holds the value at 1 when p has
    // run past the end.
    completePercent = static_cast<float>(std::clamp((p - zoneFrom) / zoneLength, 0.0, 1.0));
    HapticOnFill();
    if (FillMat) {
        FillMat->colorOverride = FillColorAt(completePercent);
    }
}

void PerfectDriftZoneController::HapticOnFill() {
    const float now = Engine::Time::time();
    // The ticks quicken as the zone fills: 0.4 s apart when empty, 0.3 s at half, 0.2 s when full.
    if (now - lastHapticTime >= 0.4f - 0.2f * completePercent) {
        lastHapticTime = now;
        if (auto* vibro = Core::Managers::Vibro()) {
            vibro->TriggerSelect(1, 0.05f);
        }
    }
}

void PerfectDriftZoneController::OnPerfectDriftComplete() {
    SetFillEnd(zoneTo);
    if (DriftZone) {
        // Its clip range is empty by now; ResetZone shows it again.
        DriftZone->GetSceneObject().SetActive(false);
    }
    if (const Engine::SplineComponent* spline = _spline.Get(); spline && Fireworks) {
        const Engine::SplineSample sample = spline->Evaluate(zoneTo);
        Engine::Transform& t = Fireworks->GetTransform();
        t.SetPosition(sample.position);
        t.LookAt(sample.position + sample.direction, sample.normal);
        // The emission rate serves as the number of particles thrown out in this one burst.
        Fireworks->Emit(static_cast<int>(Fireworks->emissionRate));
        for (Engine::SceneObject* child : Fireworks->GetSceneObject().Children()) {
            if (auto* burst = child->GetComponent<Engine::ParticleEmitter>()) {
                burst->Emit(static_cast<int>(burst->emissionRate));
            }
        }
    }
    if (auto* vibro = Core::Managers::Vibro()) {
        vibro->TriggerHeavyImpact();
    }
    if (Track::TrackManager* track = Track::TrackManager::Owning(GetSceneObject())) {
        // Listeners on the track hear of the perfect zone before the car's own callback runs.
        track->OnZonePerfect.Invoke();
    }
    if (OnPerfectDriftCopleteCallback) {
        OnPerfectDriftCopleteCallback();
    }
}

// Ends the attempt without rearming the zone: the fill, completePercent and isActive stay as they
// are.
void PerfectDriftZoneController::OnDriftZoneEnd() {
    Sleep();
    following_ = false;
}

void PerfectDriftZoneController::ResetZone() {
    isActive = false;
    completePercent = 0;
    // Woken first, since SetFillEnd would otherwise move the clip ends and leave the old meshes
    // standing; the Sleep at the end undoes it.
    overlaysAwake_ = true;
    SetFillEnd(zoneFrom);
    if (FillZone) {
        FillZone->GetSceneObject().SetActive(false);
    }
    if (DriftZone) {
        DriftZone->GetSceneObject().SetActive(true);
        // SetFillEnd skips its rebuild while nothing is drawn, so the full drift overlay is
        // rebuilt here regardless.
        DriftZone->RebuildImmediate();
    }
    if (StartTrigger) {
        StartTrigger->GetSceneObject().SetActive(true);
        // OnStartDrifting switches off only the object, but the collider has its own flag, and
        // both must be on for the next entry.
        StartTrigger->SetEnabled(true);
    }
    Sleep();
}

glm::vec4 PerfectDriftZoneController::FillColorAt(float completion) const {
    if (FillColorsGradient.empty()) {
        return glm::vec4(1);
    }
    if (completion <= FillColorsGradient.front().time) {
        return FillColorsGradient.front().color;
    }
    // The first key at or beyond the completion closes the segment. With keys at 0 and 0.5, a
    // completion of 0.2 lies 0.4 of the way between their colours.
    for (size_t i = 1; i < FillColorsGradient.size(); ++i) {
        const GradientKey& a = FillColorsGradient[i - 1];
        const GradientKey& b = FillColorsGradient[i];
        if (completion <= b.time) {
            const float t = b.time > a.time ? (completion - a.time) / (b.time - a.time) : 1.0f;
            return glm::mix(a.color, b.color, t);
        }
    }
    return FillColorsGradient.back().color;
}

}  // namespace GamePlay::TrackObjects
