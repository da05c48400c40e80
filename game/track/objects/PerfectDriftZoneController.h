#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class BoxCollider;
class MeshRenderer;
class ParticleEmitter;
class SplineComponent;
class SplineMeshComponent;
}  // namespace Engine

namespace GamePlay::TrackObjects {

/// A stretch of a turn marked by two overlays along one spline: the fill overlay from `zoneFrom` to the
/// fill point, the drift overlay from there to `zoneTo`. Init places it; the car's drift drives it.
class PerfectDriftZoneController : public Engine::Component {
public:
    /// Spline percent covered by one segment of the overlay pattern, and copies per segment.
    static constexpr double SEGMENT_PERCENT = 0.045;
    static constexpr int COPIES_PER_SEGMENT = 6;

    /// One key of the fill colour gradient: `time` 0..1 of completion.
    struct GradientKey {
        float time = 0;
        glm::vec4 color{1, 1, 1, 1};
    };

    /// Entry trigger, tagged "perfect_drift_zone".
    Engine::Handle<Engine::BoxCollider> StartTrigger;
    Engine::Handle<Engine::SplineMeshComponent> FillZone;
    Engine::Handle<Engine::SplineMeshComponent> DriftZone;
    /// The fireworks at the zone's end (the effect on the fireworks template's root), created by
    /// SetupFireworks.
    Engine::Handle<Engine::ParticleEmitter> Fireworks;
    /// Fill colour by completion, keys in increasing time.
    std::vector<GradientKey> FillColorsGradient;
    /// Given by the car that entered the zone; called on a perfect drift.
    std::function<void()> OnPerfectDriftCopleteCallback;
    Engine::Handle<Engine::SplineComponent> _spline;
    /// The fill overlay's renderer, recoloured while filling.
    Engine::Handle<Engine::MeshRenderer> FillMat;
    float completePercent = 0;
    double zoneFrom = 0;
    double zoneTo = 0;
    double zoneLength = 0;
    double deltaFill = 0;
    bool isActive = false;
    /// Simulation time of the last fill haptic tick.
    float lastHapticTime = 0;

    /// Puts the zone on `spline` between the two percents, sized for a road `roadWidth` wide: overlays
    /// (fill empty, drift full), entry trigger at the start, fireworks at the ready; meshes asleep.
    void Init(const Engine::Handle<Engine::SplineComponent>& spline, double _zoneFrom, double _zoneTo,
              float roadWidth);
    void SetupZone(float trackWidth);
    void SetupFireworks(float width);
    /// Stops both overlays from regenerating; they stay as they are.
    void Sleep();
    /// Whether the overlays may regenerate their meshes (false while asleep).
    bool IsAwake() const { return overlaysAwake_; }
    void ActivateFillZone();

    /// A car entered the zone: follow the player's drift from now on; `callback` pays a perfect drift.
    void OnStartDrifting(std::function<void()> callback);
    /// One racing step of the player's car.
    void UpdateZone(const glm::vec3& carPos, float driftValue, bool isGrounded);
    /// The player respawned: the zone waits for a new attempt.
    void ResetZone();
    void OnDriftZoneEnd();
    void OnPerfectDriftComplete();
    void HapticOnFill();
    /// The fill colour at `completion` 0..1.
    glm::vec4 FillColorAt(float completion) const;
    double FillEnd() const;

private:
    void SetFillEnd(double percent);

    bool overlaysAwake_ = true;
    // An attempt in progress follows the player's drift.
    bool following_ = false;
    bool respawnSubscribed_ = false;
};

}  // namespace GamePlay::TrackObjects
