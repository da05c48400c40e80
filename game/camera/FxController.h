#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Curve.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class ParticleEmitter;
}

namespace GamePlay::Camera {

/// The finish slow motion and the coin effect; reached through WorldManager::Fx.
/// Slow motion bends the simulation time scale along a curve for a few real seconds and shrinks the
/// physics step with it, so the physics keeps its rate of steps per real second and cars move smoothly.
class FxController : public Engine::Component {
public:
    /// The platform finish's slow motion: real seconds and curve entry.
    static constexpr float PLATFORM_SLOWMO_DURATION = 2.5f;
    static constexpr int PLATFORM_SLOWMO_CURVE = 1;
    /// Lowest factor a curve is allowed to give: game time never stops, so the physics step stays > 0.
    static constexpr float MIN_SLOWMO_FACTOR = 0.02f;
    /// Sparks per collected coin.
    static constexpr int COIN_BURST = 18;

    /// Scene-configured: the burst played where a coin is collected.
    Engine::Handle<Engine::ParticleEmitter> CoinCollectPs;
    /// Scene-configured: each maps progress 0..1 of a slow motion to a factor (0, 1] of the default time
    /// scale. Entries 1 (platform finish) and 2 (jump finish) are used.
    std::vector<Engine::Curve> SlowmoCurves;

    /// Platform finish: curve 1 for 2.5 real seconds.
    void FinishSlowMotion();
    /// Slow motion along `SlowmoCurves[curveId]` for `duration` real seconds, whatever the time scale
    /// does meanwhile; then the default time scale and step again. A new one replaces one in progress.
    void FinishSlowMotion(float duration, int curveId);
    /// Time scale = curve(percent) x the default; physics step = that time scale x the default step.
    static void UpdateSlowMotion(float percent, const Engine::Curve& curve);
    /// The play time scale and physics step.
    static void SetDefaultTimeScale();
    /// Plays the coin burst at `pos` (world), restarting it there if it is still playing.
    void CollectCoin(const glm::vec3& pos);

    bool IsSlowMotion() const { return slowmo_.IsActive(); }

    /// The game's own curves: entry 0 normal time, 1 the platform finish, 2 the jump finish.
    static std::vector<Engine::Curve> DefaultSlowmoCurves();

private:
    float slowmoPercent_ = 0.0f;
    Engine::TweenHandle slowmo_;
};

}  // namespace GamePlay::Camera
