#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/mesh/MeshBounds.h"

namespace Engine {

/// Plain triangle mesh data shared by the mesh builders, the renderer and the physics.
/// `normals` and `uvs` are either empty or hold one entry per position. `indices` hold three
/// entries per triangle; a triangle is counter-clockwise seen from the side its normal faces,
/// i.e. cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return positions.empty(); }

    /// Empties all arrays but keeps their capacity, so rebuilding into the same mesh does not allocate.
    void Clear();
    MeshBounds GetBounds() const;

    /// Appends `other` with its positions moved by `transform` and its normals turned with it.
    /// A mirroring transform (negative determinant) reverses the appended triangles so they keep
    /// facing out. A channel present on only one side is filled with zeros for the other.
    void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));

    /// Replaces `normals` with smooth, area-weighted vertex normals of the triangles.
    void RecalculateNormals();

    /// Empty when the arrays are consistent; otherwise what is wrong, e.g. "index 7 (value 12) is
    /// out of range for 8 vertices".
    std::string Validate() const;
};

}  // namespace Engine
