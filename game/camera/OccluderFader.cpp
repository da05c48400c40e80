#include "game/camera/OccluderFader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"

namespace GamePlay::Camera {
namespace {

/// Casts along one ray, past which the rest is left as it is.
constexpr int kMaxCastsPerRay = 16;
/// Step past a surface before casting on, world units.
constexpr float kSkin = 0.05f;
/// A ray that starts inside a solid hits it at once; it walks on in steps this long until it is out.
constexpr float kInsideStep = 0.6f;
/// A static surface whose normal is this close to vertical is ground.
constexpr float kGroundNormalY = 0.7f;
/// How far a point of the car may sit under the road it drives on, world units.
constexpr float kStartClearance = 0.5f;

// The object carrying the rigid body `hit` belongs to, if it has one.
Engine::SceneObject* BodyOf(Engine::SceneObject& hit) {
    for (Engine::SceneObject* object = &hit; object; object = object->Parent()) {
        if (object->GetComponent<Engine::Rigidbody>()) {
            return object;
        }
    }
    return nullptr;
}

bool IsWithin(const Engine::SceneObject* object, const Engine::SceneObject* root) {
    for (; object; object = object->Parent()) {
        if (object == root) {
            return true;
        }
    }
    return false;
}

}  // namespace

void OccluderFader::LateUpdate() {
    // Its rays are for what the player sees: a run that draws nothing skips them.
    if (!GetScene().IsDrawn()) {
        return;
    }
    const Engine::Transform& lens = GetTransform();
    // Drift smoke thins out along the line to the followed car, so a cloud never hides it.
    auto& settings = GetScene().Extension<Engine::RenderSettings>();
    settings.sightTarget.reset();
    if (const Engine::SceneObject* followed = target.Get()) {
        settings.sightTarget = followed->GetTransform().Position() + glm::vec3(0.0f, TARGET_LIFT, 0.0f);
    }
    for (Faded& entry : faded_) {
        entry.wanted = false;
    }
    FindOccluders(lens.Position(), lens.Right(), lens.Up());
    for (Engine::SceneObject* occluder : occluders_) {
        Want(*occluder);
    }
    Step(Engine::Time::unscaledDeltaTime());
}

void OccluderFader::FindOccluders(const glm::vec3& eye, const glm::vec3& right, const glm::vec3& up) {
    occluders_.clear();
    const Engine::SceneObject* followed = target.Get();
    if (!followed) {
        return;
    }
    const Engine::Transform& car = followed->GetTransform();
    const glm::vec3 from = car.Position() + glm::vec3(0.0f, TARGET_LIFT, 0.0f);
    const std::array<glm::vec3, 4> lensCorners{
        eye + (right + up) * LENS_REACH, eye + (up - right) * LENS_REACH, eye + (right - up) * LENS_REACH,
        eye - (right + up) * LENS_REACH};
    for (const glm::vec3& corner : lensCorners) {
        CastFrom(from, corner, true, occluders_);
    }
    // The car's ends and sides too, so whatever hides part of it (a car close behind) fades.
    const glm::vec3 low = car.Position() + car.Up() * BODY_LOW;
    const glm::vec3 along = car.Forward() * BODY_HALF_LENGTH;
    const glm::vec3 across = car.Right() * BODY_HALF_WIDTH;
    for (const glm::vec3& point : {from, low + along, low - along, low + across, low - across}) {
        CastFrom(point, eye, false, occluders_);
    }
}

void OccluderFader::CastFrom(const glm::vec3& from, const glm::vec3& to, bool overGround,
                             std::vector<Engine::SceneObject*>& out) const {
    const float length = glm::distance(from, to);
    if (length <= kSkin) {
        return;
    }
    const glm::vec3 direction = (to - from) / length;
    const auto& physics = GetScene().Extension<Engine::PhysicsScene>();
    float travelled = 0.0f;
    for (int i = 0; i < kMaxCastsPerRay && travelled < length; ++i) {
        const auto hit = physics.Raycast(from + direction * travelled, direction, length - travelled);
        if (!hit || !hit->collider) {
            return;
        }
        const bool ground =
            std::abs(hit->normal.y) > kGroundNormalY && !BodyOf(hit->collider->GetSceneObject());
        // The road the car stands on, met just after leaving a point of the car that dips under it, or
        // ground a ray to the lens's reach crosses from above: neither stands in the way.
        const bool underfoot = ground && travelled + hit->distance < kStartClearance;
        const bool belowView = ground && overGround && hit->normal.y > 0.0f;
        travelled += hit->distance < kSkin ? kInsideStep : hit->distance + kSkin;
        if (underfoot || belowView) {
            continue;
        }
        Engine::SceneObject* owner = OwnerOf(hit->collider->GetSceneObject());
        if (owner && std::find(out.begin(), out.end(), owner) == out.end()) {
            out.push_back(owner);
        }
    }
}

Engine::SceneObject* OccluderFader::OwnerOf(Engine::SceneObject& hit) const {
    if (IsWithin(&hit, target.Get())) {
        return nullptr;
    }
    // A moving body (a car, a finish block) fades whole; a static collider fades what it was built with.
    if (Engine::SceneObject* body = BodyOf(hit)) {
        return body;
    }
    if (!hit.GetComponentInChildren<Engine::MeshRenderer>() && hit.Parent()) {
        return IsWithin(target.Get(), hit.Parent()) ? nullptr : hit.Parent();
    }
    return &hit;
}

void OccluderFader::Want(Engine::SceneObject& occluder) {
    occluder.GetComponentsInChildren(renderers_);
    for (Engine::MeshRenderer* renderer : renderers_) {
        auto entry = std::find_if(faded_.begin(), faded_.end(),
                                  [renderer](const Faded& f) { return f.renderer.Get() == renderer; });
        if (entry == faded_.end()) {
            faded_.push_back({renderer, renderer->colorOverride, renderer->Color(), 1.0f, true});
        } else {
            entry->wanted = true;
        }
    }
}

void OccluderFader::Step(float dt) {
    const float rate = (1.0f - FADED_ALPHA) * dt / FADE_TIME;
    for (Faded& entry : faded_) {
        Engine::MeshRenderer* renderer = entry.renderer.Get();
        if (!renderer) {
            continue;
        }
        if (renderer->Color() != entry.written) {
            entry.original = renderer->colorOverride;
        }
        entry.fade =
            entry.wanted ? std::max(FADED_ALPHA, entry.fade - rate) : std::min(1.0f, entry.fade + rate);
        if (entry.fade >= 1.0f) {
            renderer->colorOverride = entry.original;
            entry.renderer.Reset();
            continue;
        }
        renderer->colorOverride = entry.original;
        glm::vec4 colour = renderer->Color();
        colour.w *= entry.fade;
        renderer->colorOverride = colour;
        entry.written = colour;
    }
    std::erase_if(faded_, [](const Faded& f) { return !f.renderer; });
}

float OccluderFader::FadeOf(const Engine::MeshRenderer& renderer) const {
    for (const Faded& entry : faded_) {
        if (entry.renderer.Get() == &renderer) {
            return entry.fade;
        }
    }
    return 1.0f;
}

}  // namespace GamePlay::Camera
