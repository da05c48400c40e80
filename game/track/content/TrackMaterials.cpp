#include "game/track/content/TrackMaterials.h"

#include <map>

namespace GamePlay::Track::Content {
namespace {

struct Look {
    glm::vec4 color;
    glm::vec3 emission{0};
    bool transparent = false;
    const char* texture = "";
    float specular = 0;
    float shininess = 32;
};

const std::map<std::string, Look>& Looks() {
    // Bright, flat colours that read on a small screen; the road is light enough for the cars' tyre
    // marks and shadows to show on it, the dark road a clear step darker.
    static const std::map<std::string, Look> looks{
        {TrackMaterials::ROAD, {{0.62f, 0.64f, 0.72f, 1}, {}, false, "road_lines"}},
        {TrackMaterials::ROAD_DARK, {{0.40f, 0.42f, 0.50f, 1}, {}, false, "road_lines"}},
        {TrackMaterials::KERB, {{1.0f, 1.0f, 1.0f, 1}, {0.08f, 0.08f, 0.08f}, false, "kerb_stripes"}},
        {TrackMaterials::WALL, {{0.95f, 0.30f, 0.26f, 1}}},
        {TrackMaterials::BLOCK, {{0.97f, 0.97f, 1.0f, 1}}},
        // A tight glint on the coin's rim and faces as they turn through the sun's reflection.
        {TrackMaterials::COIN, {{1.0f, 0.76f, 0.16f, 1}, {0.22f, 0.14f, 0.0f}, false, "", 2.0f, 64}},
        {TrackMaterials::CONE, {{1.0f, 0.45f, 0.08f, 1}, {0.12f, 0.04f, 0.0f}}},
        {TrackMaterials::GATE, {{0.98f, 0.98f, 1.0f, 1}}},
        {TrackMaterials::LINE, {{1.0f, 1.0f, 1.0f, 1}, {0.3f, 0.3f, 0.3f}}},
        {TrackMaterials::FINISH_LINE,
         {{1.0f, 1.0f, 1.0f, 1}, {0.12f, 0.12f, 0.12f}, false, "finish_checker"}},
        // Drift zones: a line along each edge over a see-through wash, so the road and its marks show
        // through; the texture's alpha shapes them, the colour still says which is which.
        {TrackMaterials::ZONE, {{0.45f, 0.88f, 1.0f, 0.6f}, {0.04f, 0.12f, 0.15f}, true, "edged_band"}},
        {TrackMaterials::ZONE_FILL, {{1.0f, 0.85f, 0.3f, 0.9f}, {0.4f, 0.3f, 0.06f}, true, "edged_band"}},
        {TrackMaterials::RAMP, {{1.0f, 0.55f, 0.12f, 1}, {0.1f, 0.05f, 0.0f}}},
        {TrackMaterials::PLATFORM, {{0.45f, 0.47f, 0.55f, 1}}},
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
        material->texture = look->second.texture;
        material->specular = look->second.specular;
        material->shininess = look->second.shininess;
    }
    made.emplace(name, material);
    return material;
}

}  // namespace GamePlay::Track::Content
