#include "game/camera/FxController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Constants.h"

namespace GamePlay::Camera {
namespace {

// Flat tangents everywhere: each segment eases from key to key and never leaves the keys' range, so a
// curve whose keys lie in (0, 1] stays there.
Engine::Curve FlatKeys(std::initializer_list<glm::vec2> points) {
    std::vector<Engine::Keyframe> keys;
    for (const glm::vec2& p : points) {
        keys.push_back({p.x, p.y, 0.0f, 0.0f});
    }
    return Engine::Curve(std::move(keys));
}

}  // namespace

std::vector<Engine::Curve> FxController::DefaultSlowmoCurves() {
    return {
        FlatKeys({{0.0f, 1.0f}, {1.0f, 1.0f}}),
        // Platform finish: time drops sharply as the car crosses the line, the orbit starts in deep
        // slow motion, and speed comes back while the camera settles over the result.
        FlatKeys({{0.0f, 1.0f}, {0.15f, 0.3f}, {0.55f, 0.4f}, {1.0f, 1.0f}}),
        // Jump finish: a deeper pause for the boost taps, back to full speed before the launch.
        FlatKeys({{0.0f, 1.0f}, {0.1f, 0.2f}, {0.45f, 0.25f}, {0.85f, 1.0f}, {1.0f, 1.0f}}),
    };
}

void FxController::FinishSlowMotion() {
    FinishSlowMotion(PLATFORM_SLOWMO_DURATION, PLATFORM_SLOWMO_CURVE);
}

void FxController::FinishSlowMotion(float duration, int curveId) {
    if (curveId < 0 || curveId >= static_cast<int>(SlowmoCurves.size())) {
        Engine::Log::Write("FxController: no slow-motion curve " + std::to_string(curveId) + " (have " +
                           std::to_string(SlowmoCurves.size()) + "); time runs on at normal speed");
        return;
    }
    slowmo_.Kill();
    slowmoPercent_ = 0.0f;
    const Engine::Curve curve = SlowmoCurves[static_cast<size_t>(curveId)];
    slowmo_ = GetScene()
                  .Extension<Engine::TweenSystem>()
                  .Manager()
                  .FromTo(
                      0.0f, 1.0f, [this](float v) { slowmoPercent_ = v; }, duration)
                  .SetEase(Engine::EaseType::Linear)
                  .SetUnscaled()
                  .SetLifetime(Lifetime())
                  .OnUpdate([this, curve] { UpdateSlowMotion(slowmoPercent_, curve); })
                  .OnComplete([] { SetDefaultTimeScale(); });
}

void FxController::UpdateSlowMotion(float percent, const Engine::Curve& curve) {
    const float factor = std::clamp(curve.Evaluate(percent), MIN_SLOWMO_FACTOR, 1.0f);
    const float timeScale = factor * Core::Constants::PLAY_TIME_SCALE;
    Engine::Time::SetTimeScale(timeScale);
    Engine::Time::SetFixedDeltaTime(timeScale * Core::Constants::PHYSICS_STEP);
}

void FxController::SetDefaultTimeScale() {
    Engine::Time::SetTimeScale(Core::Constants::PLAY_TIME_SCALE);
    Engine::Time::SetFixedDeltaTime(Core::Constants::PHYSICS_STEP);
}

void FxController::CollectCoin(const glm::vec3& pos) {
    Engine::ParticleEmitter* ps = CoinCollectPs.Get();
    if (!ps) {
        return;
    }
    // Sparks live in world space, so a new burst here leaves the last coin's sparks flying where they were.
    ps->GetTransform().SetPosition(pos);
    ps->Emit(COIN_BURST);
}

}  // namespace GamePlay::Camera
