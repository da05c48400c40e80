#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/mesh/MeshData.h"

namespace GamePlay::Cars {

/// The low-poly car, in the car's space: x right, y up, z forward, wheels on the ground at y = 0.
/// Each mesh is one draw; the parts that share a colour share a mesh.
class CarMeshes {
public:
    /// Lower body with its hood and boot slopes and the roof: the parts in the car's colour.
    static Engine::MeshData Body();
    /// The glasshouse under the roof.
    static Engine::MeshData Glass();
    /// Bumpers, sills and the rear wing, in dark trim.
    static Engine::MeshData Trim();
    /// The two headlights at the front.
    static Engine::MeshData Headlights();
    /// The two tail lights at the back.
    static Engine::MeshData TailLights();
    /// A tyre along the x axis with a tread of flat faces, so its roll is visible.
    static Engine::MeshData Wheel();

    /// A prism from a convex side profile (z, y points in order around it, either way), `halfWidth` wide
    /// each side at its lowest point and `topHalfWidth` at its highest, with flat faces facing out.
    static Engine::MeshData Prism(const std::vector<glm::vec2>& profile, float halfWidth, float topHalfWidth);
};

}  // namespace GamePlay::Cars
