#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {
class Curve;
class ParticleEmitter;
class TrailRenderer;
}  // namespace Engine

namespace GamePlay::Cars {

/// The car's drift smoke and boost fire, scaled by how hard it drifts and how much boost it has; the
/// tyres leave marks only while the car drifts.
class CarFxController : public Engine::Component {
public:
    Engine::Handle<Engine::ParticleEmitter> SmokePs;
    Engine::Handle<Engine::ParticleEmitter> FirePs;
    /// Smoke strength for a drift-plus-boost amount of 0..1.2.
    std::shared_ptr<const Engine::Curve> smoke_scale_curve;
    glm::vec4 darkSmokeColor{0.25f, 0.25f, 0.28f, 1};
    /// The tyre marks; absent ones are skipped.
    std::array<Engine::Handle<Engine::TrailRenderer>, 4> TyreMarks;
    /// Drift smoke amount from which the tyres leave marks.
    static constexpr float MARKS_FROM = 0.1f;

    void Init();
    void StopAll(bool stop);
    void Smoke(float smokeScale, float boostFireScale);
};

}  // namespace GamePlay::Cars
