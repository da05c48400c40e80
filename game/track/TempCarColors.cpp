#include "game/track/TempCarColors.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"

namespace GamePlay::Track {

void TempCarColors::SetNewColor() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (Textures.empty() || !renderer) {
        return;
    }
    // Its own copy, so the other cars of this material keep theirs.
    auto material = renderer->material ? std::make_shared<Engine::Material>(*renderer->material)
                                       : std::make_shared<Engine::Material>();
    material->texture = Textures[Engine::Random::Range(0, static_cast<int>(Textures.size()))];
    renderer->material = std::move(material);
}

}  // namespace GamePlay::Track
