#include "game/track/content/TrackMaterials.h"

#include <map>

namespace GamePlay::Track::Content {
namespace {

struct Look {
    glm::vec4 color;
    glm::vec3 emission{0};
    bool transparent = false;
};

const std::map<std::string, Look>& Looks() {
    static const std::map<std::string, Look> looks{
        {TrackMaterials::ROAD, {{0.36f, 0.37f, 0.42f, 1}}},
        {TrackMaterials::ROAD_DARK, {{0.22f, 0.23f, 0.28f, 1}}},
        {TrackMaterials::WALL, {{0.92f, 0.22f, 0.18f, 1}}},
        {TrackMaterials::BLOCK, {{0.95f, 0.95f, 0.97f, 1}}},
        {TrackMaterials::COIN, {{1.0f, 0.82f, 0.15f, 1}, {0.35f, 0.25f, 0.0f}}},
        {TrackMaterials::CONE, {{1.0f, 0.45f, 0.08f, 1}}},
        {TrackMaterials::GATE, {{0.98f, 0.98f, 1.0f, 1}}},
        {TrackMaterials::LINE, {{1.0f, 1.0f, 1.0f, 1}, {0.3f, 0.3f, 0.3f}}},
        {TrackMaterials::ZONE, {{0.2f, 0.9f, 1.0f, 0.45f}, {0.05f, 0.2f, 0.25f}, true}},
        {TrackMaterials::ZONE_FILL, {{1.0f, 0.85f, 0.2f, 0.7f}, {0.3f, 0.25f, 0.0f}, true}},
        {TrackMaterials::RAMP, {{1.0f, 0.55f, 0.12f, 1}}},
        {TrackMaterials::PLATFORM, {{0.3f, 0.31f, 0.36f, 1}}},
        {TrackMaterials::CHARACTER, {{0.9f, 0.3f, 0.8f, 1}}},
        {TrackMaterials::DECORATION, {{0.7f, 0.72f, 0.78f, 1}}},
        {TrackMaterials::SCALE_BLOCK, {{1.0f, 1.0f, 1.0f, 1}}},
    };
    return looks;
}

}  // namespace

Engine::MaterialRef TrackMaterials::Get(const std::string& name) {
    static std::map<std::string, Engine::MaterialRef> made;
    if (auto found = made.find(name); found != made.end()) {
        return found->second;
    }
    auto material = std::make_shared<Engine::Material>();
    material->name = name;
    material->color = glm::vec4(0.6f, 0.6f, 0.6f, 1);
    if (auto look = Looks().find(name); look != Looks().end()) {
        material->color = look->second.color;
        material->emission = look->second.emission;
        material->transparent = look->second.transparent;
    }
    made.emplace(name, material);
    return material;
}

}  // namespace GamePlay::Track::Content
