/*
 * Drives two particle emitters and the tyre trails from two amounts, drift and boost. Init leaves
 * the emitters playing at a rate of zero, so they emit nothing until Smoke raises the rate. Smoke
 * sets the rates afresh on each call, and absent emitters are skipped.
 */
#include "game/cars/CarFxController.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/TrailRenderer.h"
#include "engine/tween/Curve.h"

namespace GamePlay::Cars {

void CarFxController::Init() {
    StopAll(false);
    if (SmokePs) {
        SmokePs->Play();
    }
    if (FirePs) {
        FirePs->Play();
    }
}

void CarFxController::StopAll(bool stop) {
    for (Engine::ParticleEmitter* ps : {SmokePs.Get(), FirePs.Get()}) {
        if (!ps) {
            continue;
        }
        ps->emissionRate = 0;
        if (stop) {
            ps->Stop();
        }
    }
}

void CarFxController::Smoke(float smokeScale, float boostFireScale) {
    const float t = std::clamp(smokeScale + boostFireScale, 0.0f, 1.2f);
    const float k = smoke_scale_curve ? smoke_scale_curve->Evaluate(t) : t;
    for (const auto& mark : TyreMarks) {
        if (Engine::TrailRenderer* trail = mark.Get()) {
            // Only the drift amount counts here, so boost alone leaves no marks.
            trail->emitting = smokeScale >= MARKS_FROM;
        }
    }
    if (SmokePs) {
        SmokePs->lifetimeMultiplier = k;
        SmokePs->sizeMultiplier = std::clamp(k, 0.18f, 0.52f);
        // Rounding up makes the rate a step, not a ramp: k of 0 gives 0, 0.7 gives 50 and 1.5
        // gives 100.
        SmokePs->emissionRate = 50.0f * std::ceil(k);
        SmokePs->startColor = glm::mix(glm::vec4(1), darkSmokeColor, boostFireScale);
    }
    if (!FirePs) {
        return;
    }
    if (boostFireScale > 0) {
        FirePs->lifetimeMultiplier = boostFireScale;
        FirePs->sizeMultiplier = std::clamp(boostFireScale, 0.1f, 1.0f);
        FirePs->emissionRate = 90.0f * std::ceil(boostFireScale);
    } else {
        FirePs->emissionRate = 0;
    }
}

}  // namespace GamePlay::Cars
