#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
struct Material;
}

namespace GamePlay::Track {

class TrackManager;

/// The distant city below the finish: placed 350 below and 80 behind the finish, fogged into the sky.
class CityLandscapeController : public Engine::Component {
public:
    static constexpr float DEPTH_BELOW_FINISH = 350;
    static constexpr float DISTANCE_BEHIND_FINISH = 80;

    /// Scene-configured: the track the city lies below.
    Engine::Handle<TrackManager> Track;

    /// The backdrop material's vertical fog ("_VerticalFogMin", "_VerticalFogMax", "_VerticalFogColor"),
    /// world heights and the sky colour; the renderer applies them to the city's material.
    float _VerticalFogMin = 0;
    float _VerticalFogMax = 0;
    glm::vec4 _VerticalFogColor{1, 1, 1, 1};
    /// The material every building shares; Init writes the fog into it.
    std::shared_ptr<Engine::Material> CityMaterial;

    /// Builds the city's blocks below this object.
    void Awake() override;
    /// Merges the static meshes below this object.
    void Start() override;
    /// Follows the current track's finish and the race's sky colour.
    void Init();
};

}  // namespace GamePlay::Track
