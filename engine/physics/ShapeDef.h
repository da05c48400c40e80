#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct MeshData;

/// What a collider looks like, in the body's local space. Build one with the factories below.
/// Sizes are in world units and must be positive.
struct ShapeDef {
    enum class Type { Box, Sphere, Capsule, Mesh, Compound };

    Type type = Type::Box;
    /// Box: half the size along each local axis.
    glm::vec3 halfExtents{0.5f};
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule: end-to-end length along local y, both caps included (at least 2 × radius).
    float height = 2.0f;
    /// Mesh: positions and triangle indices, read while the body is created and copied, not kept.
    /// On a static or kinematic body the triangles collide as they are; on a dynamic body the mesh
    /// becomes its convex hull, because moving triangle soups do not collide reliably.
    const MeshData* mesh = nullptr;
    /// Mesh: smooth the seams between triangles so bodies slide over them (roads). Costly to build;
    /// walls and other surfaces nothing slides along can do without.
    bool smoothEdges = true;
    /// Compound part: static triangle meshes on these layers (bit 1 << layer) pass through this part,
    /// while the body's other parts still meet them (a car's body riding above its wheels). 0 meets all.
    uint32_t passesMeshLayers = 0;
    /// Compound: the parts, each placed by its `localPosition` and `localRotation`.
    std::vector<ShapeDef> children;
    /// Placement of this shape inside a compound parent; ignored at the root.
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};

    static ShapeDef Box(const glm::vec3& halfExtents);
    static ShapeDef Sphere(float radius);
    static ShapeDef Capsule(float radius, float height);
    /// `mesh` must outlive the `CreateBody` call only.
    static ShapeDef Mesh(const MeshData& mesh);
    static ShapeDef Compound(std::vector<ShapeDef> children);

    /// This shape placed at `position` / `rotation` inside a compound.
    ShapeDef At(const glm::vec3& position,
                const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) const;
};

}  // namespace Engine
