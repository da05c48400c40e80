#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/mesh/MeshData.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine::Testing {

inline constexpr float STEP = 0.02f;

/// A flat grid of `cellsX` × `cellsZ` square cells of `cell` size at height 0, starting at
/// (`originX`, 0, `originZ`), two triangles per cell, facing up.
inline MeshData FlatStrip(int cellsX, int cellsZ, float cell, float originX = 0.0f, float originZ = 0.0f) {
    MeshData mesh;
    for (int i = 0; i <= cellsX; ++i) {
        for (int j = 0; j <= cellsZ; ++j) {
            mesh.positions.push_back({originX + i * cell, 0.0f, originZ + j * cell});
        }
    }
    const auto at = [cellsZ](int i, int j) { return static_cast<uint32_t>(i * (cellsZ + 1) + j); };
    for (int i = 0; i < cellsX; ++i) {
        for (int j = 0; j < cellsZ; ++j) {
            mesh.indices.insert(mesh.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            mesh.indices.insert(mesh.indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    }
    return mesh;
}

inline BodyDef StaticBox(const glm::vec3& position, const glm::vec3& halfExtents, int layer = 0) {
    BodyDef def;
    def.shape = ShapeDef::Box(halfExtents);
    def.position = position;
    def.mass = 0.0f;
    def.layer = layer;
    return def;
}

inline BodyDef DynamicBox(const glm::vec3& position, float halfSize = 0.5f, float mass = 1.0f) {
    BodyDef def;
    def.shape = ShapeDef::Box(glm::vec3(halfSize));
    def.position = position;
    def.mass = mass;
    return def;
}

/// Ground plane: a static box whose top face is at y = 0.
inline BodyDef Ground(int layer = 0) {
    return StaticBox({0.0f, -0.5f, 0.0f}, {50.0f, 0.5f, 50.0f}, layer);
}

}  // namespace Engine::Testing
