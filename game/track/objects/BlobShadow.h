#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::TrackObjects {

/// A soft round shadow on the road under its object: a ray straight down finds the road, and a flat
/// dark disc lies on it, turned with the object's heading and lighter the higher the object is. Every
/// shadow shares one mesh and one material, so all of them draw in one call. The ray is cast again only
/// once the object has moved, so a block or cone at rest costs nothing a frame. Looks only: it never
/// touches the physics.
class BlobShadow : public Engine::Component {
public:
    /// Footprint on the road at no height: width (x) and length (z), world units.
    glm::vec2 size{2.0f, 3.8f};
    /// Physics layers the shadow falls on.
    uint32_t groundMask = 0;
    /// Height above the road at which the shadow has faded out, world units.
    static constexpr float FADE_HEIGHT = 9.0f;
    /// Darkness at the heart of the disc, at no height.
    static constexpr float DARKNESS = 0.8f;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    /// The disc object, a child of this one; null before Awake.
    Engine::SceneObject* Disc() const { return disc_.Get(); }

private:
    Engine::Handle<Engine::SceneObject> disc_;
    /// Strength of the colour last written; below zero before the first.
    float strength_ = -1.0f;
    /// The object's transform version the shadow was placed for; none until placed.
    std::optional<uint32_t> placedFor_;
};

}  // namespace GamePlay::TrackObjects
