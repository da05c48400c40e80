/*
 * Builds a backdrop city behind the finish and colours it to match the sky. Awake creates the
 * child renderers once, with meshes only for the ground; Init then moves the whole group, updates
 * fog and colours, and fills in buildings and windows. Two shared materials carry the fog, while
 * per-renderer colour overrides carry the tints, so several shades need only one city material.
 * The race number seeds the layout, which makes it repeatable for a given race.
 */
#include "game/track/CityLandscapeController.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Hash.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "game/core/Managers.h"
#include "game/track/ColorManager.h"
#include "game/track/TrackManager.h"

namespace GamePlay::Track {
namespace {

constexpr float FOG_BELOW = 250;
constexpr float FOG_ABOVE = 300;
// Facades run from near white to a light shade of the sky; roofs and masts a darker, greyer one.
constexpr float FACADE_SKY[Content::CityMeshes::TINTS - 1] = {0.12f, 0.3f, 0.48f};
constexpr float ROOF_SHADE = 0.5f;
// Warm lights that read against any sky, a little lit from within so the shade never greys them.
const glm::vec4 WINDOW_LIGHT{1.0f, 0.9f, 0.62f, 1};
const glm::vec3 WINDOW_GLOW{0.4f, 0.32f, 0.16f};

// The mesh filter starts empty and SetMesh fills it later, so a renderer can exist before its city
// is built.
Engine::MeshRenderer& AddMesh(Engine::SceneObject& parent, const char* name,
                              const std::shared_ptr<Engine::Material>& material) {
    Engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent);
    child.AddComponent<Engine::MeshFilter>();
    auto& renderer = child.AddComponent<Engine::MeshRenderer>();
    renderer.material = material;
    renderer.castShadows = false;
    return renderer;
}

// A null renderer or one without a filter is skipped; the mesh data is moved, not copied.
void SetMesh(Engine::MeshRenderer* renderer, Engine::MeshData mesh) {
    if (auto* filter = renderer ? renderer->GetComponent<Engine::MeshFilter>() : nullptr) {
        filter->SetMesh(std::make_shared<Engine::MeshData>(std::move(mesh)));
    }
}

// The weights add up to 1, so a neutral grey or white comes back unchanged.
glm::vec3 Grey(const glm::vec3& color) {
    return glm::vec3(glm::dot(color, glm::vec3(0.3f, 0.5f, 0.2f)));
}

}  // namespace

void CityLandscapeController::Awake() {
    CityMaterial = std::make_shared<Engine::Material>();
    CityMaterial->name = "City";
    WindowMaterial = std::make_shared<Engine::Material>();
    WindowMaterial->name = "CityWindows";
    WindowMaterial->emission = WINDOW_GLOW;
    Engine::SceneObject& root = GetSceneObject();
    Engine::MeshRenderer& ground = AddMesh(root, "Ground", CityMaterial);
    SetMesh(&ground, Content::CityMeshes::Ground());
    ground_ = &ground;
    for (auto& buildings : buildings_) {
        buildings = &AddMesh(root, "Buildings", CityMaterial);
    }
    windows_ = &AddMesh(root, "Windows", WindowMaterial);
    windows_->colorOverride = WINDOW_LIGHT;
    // Gives the parts a colour from the initial fog colour until Init brings the sky's.
    Paint(_VerticalFogColor);
}

void CityLandscapeController::Init() {
    const TrackManager* track = Track.Get();
    const glm::vec3 finish = track ? track->finishPos() : glm::vec3(0);
    const glm::vec3 position =
        finish - glm::vec3(0, DEPTH_BELOW_FINISH, 0) - glm::vec3(0, 0, DISTANCE_BEHIND_FINISH);
    GetTransform().SetPosition(position);
    // The fog band is tied to the city's own height, so it moves with the finish: 250 below to 300
    // above.
    _VerticalFogMin = position.y - FOG_BELOW;
    _VerticalFogMax = position.y + FOG_ABOVE;
    if (const ColorManager* colors = Core::Managers::Colors()) {
        _VerticalFogColor = colors->CurrentBackgroundColor;
    }
    // Both materials get the same fog, or lit windows would stand out from walls that fade.
    for (Engine::Material* material : {CityMaterial.get(), WindowMaterial.get()}) {
        if (material) {
            material->verticalFogMin = _VerticalFogMin;
            material->verticalFogMax = _VerticalFogMax;
            material->verticalFogColor = _VerticalFogColor;
        }
    }
    Paint(_VerticalFogColor);
    const uint32_t seed = Engine::Hash::Mix(static_cast<uint32_t>(track ? track->currentRace() : 0));
    // Building is skipped for a scene that is not drawn and for a seed already built, so
    // restarting the same race only repositions and repaints.
    if (GetScene().IsDrawn() && builtSeed_ != seed) {
        BuildCity(seed);
    }
}

void CityLandscapeController::Paint(const glm::vec4& sky) {
    const glm::vec3 color(sky);
    for (int tint = 0; tint < Content::CityMeshes::TINTS - 1; ++tint) {
        if (Engine::MeshRenderer* renderer = buildings_[tint].Get()) {
            // A sky channel of 0.4 gives about 0.90 on the lightest facade (12% sky) and about
            // 0.70 on the darkest (48%).
            renderer->colorOverride = glm::vec4(glm::mix(glm::vec3(0.97f), color, FACADE_SKY[tint]), 1);
        }
    }
    // Sky (0.4, 0.6, 1.0) has a grey of 0.62; moving 40% toward it and halving gives about (0.24,
    // 0.30, 0.42).
    const glm::vec3 shade = glm::mix(color, Grey(color), 0.4f) * ROOF_SHADE;
    // The last building slot holds the roof tint, which is why the facade loop stops one short.
    if (Engine::MeshRenderer* roofs = buildings_.back().Get()) {
        roofs->colorOverride = glm::vec4(shade, 1);
    }
    if (Engine::MeshRenderer* ground = ground_.Get()) {
        // A quarter of the way to near white keeps the ground lighter than the roofs above it.
        ground->colorOverride = glm::vec4(glm::mix(shade, glm::vec3(0.97f), 0.25f), 1);
    }
}

void CityLandscapeController::BuildCity(uint32_t seed) {
    Content::CityMeshes::City city = Content::CityMeshes::Build(seed);
    for (int tint = 0; tint < Content::CityMeshes::TINTS; ++tint) {
        SetMesh(buildings_[tint].Get(), std::move(city.buildings[tint]));
    }
    SetMesh(windows_.Get(), std::move(city.windows));
    // Recorded only here, so a skipped build is still due at the next Init.
    builtSeed_ = seed;
}

}  // namespace GamePlay::Track
