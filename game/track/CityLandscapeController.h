#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "game/track/content/CityMeshes.h"

namespace Engine {
class MeshRenderer;
struct Material;
}  // namespace Engine

namespace GamePlay::Track {

class TrackManager;

/// The distant city below the finish: placed 350 below and 80 behind the finish, fogged into the sky,
/// its buildings in shades of the race's sky colour. Each race has a city of its own, the same every
/// time that race is played.
class CityLandscapeController : public Engine::Component {
public:
    static constexpr float DEPTH_BELOW_FINISH = 350;
    static constexpr float DISTANCE_BEHIND_FINISH = 80;

    /// Scene-configured: the track the city lies below.
    Engine::Handle<TrackManager> Track;

    /// The backdrop material's vertical fog ("_VerticalFogMin", "_VerticalFogMax", "_VerticalFogColor"),
    /// world heights and the sky colour; the renderer applies them to the city's materials.
    float _VerticalFogMin = 0;
    float _VerticalFogMax = 0;
    glm::vec4 _VerticalFogColor{1, 1, 1, 1};
    /// The material every building shares, and the lit windows'; Init writes the fog into both.
    std::shared_ptr<Engine::Material> CityMaterial;
    std::shared_ptr<Engine::Material> WindowMaterial;

    /// Creates the city's ground, building and window objects below this object.
    void Awake() override;
    /// Follows the current track's finish and the race's sky colour; builds the race's city when frames
    /// are drawn (a headless run never sees it).
    void Init();
    /// The seed the city on show was built from, if any was built.
    std::optional<uint32_t> BuiltSeed() const { return builtSeed_; }

private:
    void Paint(const glm::vec4& sky);
    void BuildCity(uint32_t seed);

    Engine::Handle<Engine::MeshRenderer> ground_;
    std::array<Engine::Handle<Engine::MeshRenderer>, Content::CityMeshes::TINTS> buildings_;
    Engine::Handle<Engine::MeshRenderer> windows_;
    std::optional<uint32_t> builtSeed_;
};

}  // namespace GamePlay::Track
