#include "game/track/CityLandscapeController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/StaticBatching.h"
#include "game/core/Managers.h"
#include "game/track/ColorManager.h"
#include "game/track/TrackManager.h"
#include "game/track/content/CityMeshes.h"

namespace GamePlay::Track {
namespace {

constexpr float FOG_BELOW = 150;
constexpr float FOG_ABOVE = 350;

// Pale tints that the fog turns into a hazy skyline whatever the sky colour.
const glm::vec4 TINTS[Content::CityMeshes::TINTS] = {
    {0.96f, 0.96f, 1.0f, 1}, {0.80f, 0.86f, 0.96f, 1}, {0.90f, 0.84f, 0.92f, 1}, {0.72f, 0.76f, 0.86f, 1}};
const glm::vec4 GROUND{0.62f, 0.66f, 0.74f, 1};

void AddMesh(Engine::SceneObject& parent, const char* name, Engine::MeshData mesh,
             const std::shared_ptr<Engine::Material>& material, glm::vec4 tint) {
    Engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent);
    child.AddComponent<Engine::MeshFilter>().SetMesh(std::make_shared<Engine::MeshData>(std::move(mesh)));
    auto& renderer = child.AddComponent<Engine::MeshRenderer>();
    renderer.material = material;
    renderer.colorOverride = tint;
    renderer.castShadows = false;
}

}  // namespace

void CityLandscapeController::Awake() {
    CityMaterial = std::make_shared<Engine::Material>();
    CityMaterial->name = "City";
    AddMesh(GetSceneObject(), "Ground", Content::CityMeshes::Ground(), CityMaterial, GROUND);
    for (int tint = 0; tint < Content::CityMeshes::TINTS; ++tint) {
        AddMesh(GetSceneObject(), "Buildings", Content::CityMeshes::Buildings(tint), CityMaterial,
                TINTS[tint]);
    }
}

void CityLandscapeController::Start() {
    Engine::StaticBatching::CombineChildren(GetSceneObject());
}

void CityLandscapeController::Init() {
    const TrackManager* track = Track.Get();
    const glm::vec3 finish = track ? track->finishPos() : glm::vec3(0);
    const glm::vec3 position =
        finish - glm::vec3(0, DEPTH_BELOW_FINISH, 0) - glm::vec3(0, 0, DISTANCE_BEHIND_FINISH);
    GetTransform().SetPosition(position);
    _VerticalFogMin = position.y - FOG_BELOW;
    _VerticalFogMax = position.y + FOG_ABOVE;
    if (const ColorManager* colors = Core::Managers::Colors()) {
        _VerticalFogColor = colors->CurrentBackgroundColor;
    }
    if (CityMaterial) {
        CityMaterial->verticalFogMin = _VerticalFogMin;
        CityMaterial->verticalFogMax = _VerticalFogMax;
        CityMaterial->verticalFogColor = _VerticalFogColor;
    }
}

}  // namespace GamePlay::Track
