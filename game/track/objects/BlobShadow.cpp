#include "game/track/objects/BlobShadow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/PhysicsScene.h"

namespace GamePlay::TrackObjects {
namespace {

/// Drawn before the other see-through things, so the shadows stay one run of one mesh.
constexpr int kSortingOrder = -100;
/// The ray starts this far above the object's origin (its wheels sit about there).
constexpr float kRayLift = 0.5f;
constexpr float kRayLength = 40.0f;
/// Lifted off the road along its normal, against depth fighting.
constexpr float kRoadGap = 0.03f;
/// Smallest change of strength worth a new colour.
constexpr float kStrengthStep = 0.02f;

/// A unit quad on the ground; the soft-disc texture makes it a round shadow that fades to its rim.
std::shared_ptr<Engine::MeshData> DiscMesh() {
    static const std::shared_ptr<Engine::MeshData> mesh = [] {
        auto data = std::make_shared<Engine::MeshData>();
        data->positions = {
            {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f}};
        data->uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        data->normals.assign(data->positions.size(), {0.0f, 1.0f, 0.0f});
        data->indices = {0, 2, 1, 0, 3, 2};
        return data;
    }();
    return mesh;
}

Engine::MaterialRef DiscMaterial() {
    static const Engine::MaterialRef material = [] {
        auto m = std::make_shared<Engine::Material>();
        m->name = "BlobShadow";
        m->color = {0.0f, 0.0f, 0.02f, BlobShadow::DARKNESS};
        m->texture = "soft_disc";
        m->unlit = true;
        m->transparent = true;
        return m;
    }();
    return material;
}

}  // namespace

void BlobShadow::Awake() {
    Engine::SceneObject& disc = GetScene().CreateObject("BlobShadow", &GetSceneObject());
    disc.AddComponent<Engine::MeshFilter>().SetMesh(DiscMesh());
    auto& renderer = disc.AddComponent<Engine::MeshRenderer>();
    renderer.material = DiscMaterial();
    renderer.castShadows = false;
    renderer.sortingOrder = kSortingOrder;
    renderer.SetEnabled(false);
    disc_ = &disc;
}

void BlobShadow::LateUpdate() {
    Engine::SceneObject* disc = disc_.Get();
    // A shadow is only seen: a run that draws nothing saves the ray down.
    if (!disc || !GetScene().IsDrawn()) {
        return;
    }
    const Engine::Transform& self = GetTransform();
    if (placedFor_ == self.Version()) {
        return;
    }
    auto* renderer = disc->GetComponent<Engine::MeshRenderer>();
    const glm::vec3 origin = self.Position() + glm::vec3(0.0f, kRayLift, 0.0f);
    const auto hit = GetScene().Extension<Engine::PhysicsScene>().Raycast(origin, {0.0f, -1.0f, 0.0f},
                                                                          kRayLength, groundMask);
    // Kept only once the road is found: ground made in the same frame as the object is not hit yet.
    placedFor_ = hit ? std::optional<uint32_t>(self.Version()) : std::nullopt;
    const float height = hit ? std::max(hit->distance - kRayLift, 0.0f) : FADE_HEIGHT;
    const float strength = 1.0f - std::min(height / FADE_HEIGHT, 1.0f);
    renderer->SetEnabled(strength > 0.0f);
    if (strength <= 0.0f) {
        return;
    }
    glm::vec3 heading = self.Forward() - hit->normal * glm::dot(self.Forward(), hit->normal);
    if (glm::dot(heading, heading) < 1e-6f) {
        heading = glm::vec3(0.0f, 0.0f, 1.0f);
    }
    Engine::Transform& t = disc->GetTransform();
    t.SetPositionAndRotation(hit->point + hit->normal * kRoadGap, Engine::LookRotation(heading, hit->normal));
    // Higher up the shadow spreads a little as it fades.
    const glm::vec2 spread = size * (1.0f + 0.4f * height / FADE_HEIGHT);
    t.SetLocalScale(glm::vec3(spread.x, 1.0f, spread.y) / self.LossyScale());
    // Written only when it changes, so a fade laid over the disc (the camera's see-through) holds.
    if (std::abs(strength - strength_) > kStrengthStep) {
        strength_ = strength;
        renderer->colorOverride =
            glm::vec4(glm::vec3(DiscMaterial()->color), DiscMaterial()->color.w * strength);
    }
}

void BlobShadow::OnDisable() {
    placedFor_.reset();
    if (Engine::SceneObject* disc = disc_.Get()) {
        disc->GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
    }
}

}  // namespace GamePlay::TrackObjects
