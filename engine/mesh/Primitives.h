#pragma once

#include <glm/glm.hpp>

#include "engine/mesh/MeshData.h"

namespace Engine {

/// Simple solids centred on the origin, with outward normals and uvs, for blocks, wheels and markers.
struct Primitives {
    /// A box of `size` (full extents).
    static MeshData Box(const glm::vec3& size = glm::vec3(1));
    /// A cylinder along the x axis (a wheel), `segments` around.
    static MeshData Cylinder(float radius, float width, int segments = 16);
    /// A sphere of `radius`, `rings` × `segments` quads.
    static MeshData Sphere(float radius, int rings = 8, int segments = 12);
    /// A flat quad facing +y of `size` (x by z).
    static MeshData Quad(const glm::vec2& size = glm::vec2(1));
    /// A cone along +y, base on y = 0.
    static MeshData Cone(float radius, float height, int segments = 12);
};

}  // namespace Engine
