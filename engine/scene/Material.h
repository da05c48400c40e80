#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace Engine {

/// How a surface looks. Materials are shared between renderers; a renderer that needs its own colour
/// uses a colour override instead of a copy, so renderers of one material can still be merged.
struct Material {
    std::string name;
    glm::vec4 color{1, 1, 1, 1};
    /// Name of a texture the renderer knows (empty: plain colour).
    std::string texture;
    bool unlit = false;
    bool transparent = false;
    /// Colour added on top of lighting (boost fire, coins).
    glm::vec3 emission{0};
    /// A white highlight where the surface mirrors the sun toward the eye (coins): its strength, 0 for
    /// none, and how tight it is (a Blinn-Phong exponent, at least 1; larger is a smaller, sharper glint).
    float specular = 0;
    float shininess = 32;
    /// Height fog of distant scenery: below `verticalFogMin` (world y) the surface is all
    /// `verticalFogColor`, above `verticalFogMax` untouched, faded in between. Off while min >= max.
    float verticalFogMin = 0;
    float verticalFogMax = 0;
    glm::vec4 verticalFogColor{1, 1, 1, 1};
};

using MaterialRef = std::shared_ptr<const Material>;

inline MaterialRef MakeMaterial(std::string name, glm::vec4 color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

}  // namespace Engine
