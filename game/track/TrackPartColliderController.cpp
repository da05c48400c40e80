#include "game/track/TrackPartColliderController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/PathMeshComponent.h"
#include "engine/scene/SplineComponent.h"

namespace GamePlay::Track {
namespace {

constexpr float COLLIDER_EXTRA_WIDTH = 1.5f;
// Every triangle near a car is tested each step, so the strip is sliced no finer than the road needs.
// Straight slices cut a bend's edges short: by at most this much, inside the strip's extra width.
constexpr float MAX_EDGE_CUT = 0.25f;
// Radians the road may pitch or bank over one slice, which the slice cannot follow.
constexpr float MAX_SLICE_TILT = 0.08f;
constexpr float SHORTEST_SLICE = 2.0f;
constexpr float LONGEST_SLICE = 12.0f;
constexpr int BEND_SAMPLES = 64;

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

float SlicesPerUnit(const Engine::SplineComponent& spline) {
    const double step = spline.Length() / BEND_SAMPLES;
    if (!(step > 0.0)) {
        return 1.0f / SHORTEST_SLICE;
    }
    float turn = 0.0f;
    float tilt = 0.0f;
    Engine::SplineSample previous = spline.Evaluate(0.0);
    for (int i = 1; i <= BEND_SAMPLES; ++i) {
        const Engine::SplineSample next = spline.Evaluate(static_cast<double>(i) / BEND_SAMPLES);
        turn = std::max(turn, AngleBetween(previous.direction, next.direction));
        tilt = std::max(tilt, AngleBetween(previous.normal, next.normal));
        previous = next;
    }
    const auto perUnit = static_cast<float>(1.0 / step);
    float slice = LONGEST_SLICE;
    if (turn > 0.0f) {
        // A chord of length L across a bend of radius R misses the arc by L² / 8R.
        slice = std::min(slice, std::sqrt(8.0f * MAX_EDGE_CUT / (turn * perUnit)));
    }
    if (tilt > 0.0f) {
        slice = std::min(slice, MAX_SLICE_TILT / (tilt * perUnit));
    }
    return 1.0f / std::max(slice, SHORTEST_SLICE);
}

}  // namespace

void TrackPartColliderController::Create(float roadSize,
                                         const Engine::Handle<Engine::SplineComponent>& roadSpline,
                                         float pathSize) {
    auto* generator = GetComponent<Engine::PathMeshComponent>();
    if (!generator) {
        return;
    }
    generator->source = roadSpline;
    generator->builder.width = pathSize != 0 ? pathSize : roadSize + COLLIDER_EXTRA_WIDTH;
    if (const Engine::SplineComponent* spline = roadSpline.Get()) {
        generator->builder.segmentsPerUnit = SlicesPerUnit(*spline);
    }
    generator->RebuildImmediate();
    // The strip is final: nothing may regenerate it under the cars.
    GetScene().Destroy(*generator);
    auto* filter = GetComponent<Engine::MeshFilter>();
    auto* collider = GetComponent<Engine::MeshCollider>();
    if (filter && collider) {
        collider->SetMesh(filter->mesh);
    }
}

}  // namespace GamePlay::Track
