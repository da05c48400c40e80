/*
 * Each factory starts from a default `ShapeDef` and sets its type plus the fields that type uses,
 * so the others keep their header defaults.
 */
#include "engine/physics/ShapeDef.h"

#include <utility>

namespace Engine {

ShapeDef ShapeDef::Box(const glm::vec3& halfExtents) {
    ShapeDef shape;
    shape.type = Type::Box;
    shape.halfExtents = halfExtents;
    return shape;
}

ShapeDef ShapeDef::Sphere(float radius) {
    ShapeDef shape;
    shape.type = Type::Sphere;
    shape.radius = radius;
    return shape;
}

ShapeDef ShapeDef::Capsule(float radius, float height) {
    ShapeDef shape;
    shape.type = Type::Capsule;
    shape.radius = radius;
    shape.height = height;
    return shape;
}

ShapeDef ShapeDef::Mesh(const MeshData& mesh) {
    ShapeDef shape;
    shape.type = Type::Mesh;
    // Stores the address only, so copies made by `At` or kept in a compound point at the same
    // mesh.
    shape.mesh = &mesh;
    return shape;
}

ShapeDef ShapeDef::Compound(std::vector<ShapeDef> children) {
    ShapeDef shape;
    shape.type = Type::Compound;
    shape.children = std::move(children);
    return shape;
}

ShapeDef ShapeDef::At(const glm::vec3& position, const glm::quat& rotation) const {
    // Works on a copy; calling it on a placed shape replaces the old placement instead of adding
    // to it.
    ShapeDef placed = *this;
    placed.localPosition = position;
    placed.localRotation = rotation;
    return placed;
}

}  // namespace Engine
