/*
 * Turns short requests for a kick, shake or flash, plus a lasting speed-line amount, into offsets
 * on the camera brain and overlay values on the camera. Requests only set state; LateUpdate then
 * advances that state by real time and Apply writes the result. The shared fade_ scales every
 * output, so slow motion or a pause hides the effects without touching their own curves.
 */
#include "game/camera/CameraEffects.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/FxController.h"

#include <algorithm>
#include <cmath>

namespace GamePlay::Camera {
namespace {

constexpr float TAU = 6.2831853f;

// Two sines per axis at unrelated rates, so the shake never settles into a visible rhythm; each sum stays
// within -1..1. Roll is the weakest: a tilted horizon reads as a crash, not a bump.
glm::vec3 Wobble(float t) {
    const auto axis = [t](float a, float b, float phase) {
        return 0.5f * (std::sin(TAU * a * t + phase) + std::sin(TAU * b * t + 2.0f * phase));
    };
    return {axis(13.0f, 21.7f, 0.3f), axis(11.3f, 17.9f, 1.7f), 0.6f * axis(9.1f, 15.3f, 2.9f)};
}

}  // namespace

// Starting from the current level avoids a jump, and the peak never lies below it. With the lens
// at 4 degrees, a kick of strength 0.5 asks for 3, so the peak stays 4 and the level holds there
// through the rise before falling.
void CameraEffects::Envelope::Start(float height) {
    from = level;
    peak = std::max(height, level);
    time = 0.0f;
}

// The rise is fast first and slow last: halfway through it, x is 0.5 and 75% of the way is done.
// The fall is a smoothstep, at half the peak midway. Past both, the reset sets peak to 0, which
// stops the envelope.
void CameraEffects::Envelope::Advance(float dt, float rise, float fall) {
    if (!IsRunning()) {
        return;
    }
    time += dt;
    if (time < rise) {
        const float x = 1.0f - time / rise;
        level = from + (peak - from) * (1.0f - x * x);
    } else if (time < rise + fall) {
        const float x = (time - rise) / fall;
        level = peak * (1.0f - x * x * (3.0f - 2.0f * x));
    } else {
        *this = Envelope{};
    }
}

void CameraEffects::KickFieldOfView(float strength) {
    if (IsOn()) {
        kick_.Start(Engine::Mathf::Clamp01(strength) * FOV_KICK);
    }
}

void CameraEffects::Shake(float strength) {
    // Compares with what is left of the current shake, not its starting strength. A full shake 0.2
    // s in has 0.5 * 0.5 = 0.25 left, so a new one of 0.3 replaces it and restarts the clock.
    const float left = 1.0f - shakeTime_ / SHAKE_TIME;
    const float remaining = shakeStrength_ * left * left;
    if (IsOn() && Engine::Mathf::Clamp01(strength) > remaining) {
        shakeStrength_ = Engine::Mathf::Clamp01(strength);
        shakeTime_ = 0.0f;
    }
}

void CameraEffects::Flash() {
    if (IsOn()) {
        flash_.Start(1.0f);
    }
}

void CameraEffects::SetSpeedLines(float amount) {
    // Stored even while IsOn is false, so the latest amount is in place when the effects fade back
    // in.
    speedLinesTarget_ = Engine::Mathf::Clamp01(amount);
}

bool CameraEffects::IsOn() const {
    const FxController* fx = Fx.Get();
    return !Engine::Time::paused() && !(fx && fx->IsSlowMotion());
}

void CameraEffects::LateUpdate() {
    // Nobody sees the view of a race that is not drawn.
    if (!GetScene().IsDrawn()) {
        return;
    }
    Advance(Engine::Time::unscaledDeltaTime());
    Apply();
}

void CameraEffects::Advance(float dt) {
    // Moves linearly both ways: a 0.03 s frame shifts fade_ by 0.2. The envelopes below keep
    // running meanwhile, so a kick can end unseen during a pause.
    fade_ = std::clamp(fade_ + (IsOn() ? dt : -dt) / FADE_TIME, 0.0f, 1.0f);
    kick_.Advance(dt, KICK_RISE, KICK_FALL);
    flash_.Advance(dt, FLASH_RISE, FLASH_FALL);
    AdvanceShake(dt);
    // The exponential makes the approach independent of frame rate; after SPEED_LINES_LAG about
    // 63% of the gap is closed.
    speedLines_ += (speedLinesTarget_ - speedLines_) * (1.0f - std::exp(-dt / SPEED_LINES_LAG));
}

void CameraEffects::AdvanceShake(float dt) {
    if (shakeStrength_ <= 0.0f) {
        return;
    }
    shakeTime_ += dt;
    if (shakeTime_ >= SHAKE_TIME) {
        shakeStrength_ = shakeTime_ = 0.0f;
        // Cleared here because Apply would otherwise go on writing the last angles.
        shakeAngles_ = glm::vec3(0.0f);
        return;
    }
    const float left = 1.0f - shakeTime_ / SHAKE_TIME;
    shakeAngles_ = shakeStrength_ * SHAKE_ANGLE * left * left * Wobble(shakeTime_);
}

void CameraEffects::Apply() {
    // Values are assigned, not added, so each call replaces the previous offsets and zeros clear
    // them.
    if (auto* brain = GetComponent<Engine::CameraBrain>()) {
        brain->fieldOfViewOffset = FieldOfViewKick();
        brain->rotationOffset = Engine::QuatFromEuler(ShakeAngles());
    }
    if (auto* camera = GetComponent<Engine::Camera>()) {
        camera->overlay.speedLines = SpeedLines();
        camera->overlay.flash = FlashAmount();
    }
}

void CameraEffects::OnDisable() {
    kick_ = flash_ = Envelope{};
    shakeStrength_ = shakeTime_ = 0.0f;
    shakeAngles_ = glm::vec3(0.0f);
    speedLines_ = 0.0f;
    // Writes the zeroed state out at once, so no offset or overlay stays on the view after
    // disabling.
    Apply();
}

}  // namespace GamePlay::Camera
