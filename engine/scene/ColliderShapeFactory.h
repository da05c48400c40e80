#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/ShapeDef.h"

namespace Engine {

class Collider;
class SceneObject;
struct MeshData;

/// Private to the scene's physics: turns a collider's fields into a physics shape at a world scale.
class ColliderShapeFactory {
public:
    /// The collider's shape with `scale` applied (sign ignored except by meshes), centred on its own origin
    /// (the caller places `center`). Empty with `error` set when the fields are unusable; empty with no error
    /// for a mesh collider that has no mesh yet. Scaled meshes are copied into `scaledMeshes`, which must
    /// outlive the body's creation.
    static std::optional<ShapeDef> Make(const Collider& collider, const glm::vec3& scale,
                                        std::deque<MeshData>& scaledMeshes, std::string& error);
    /// `part`'s shape placed relative to the origin of `bodyObject`, whose Rigidbody it belongs to.
    static std::optional<ShapeDef> MakePart(const Collider& part, const SceneObject& bodyObject,
                                            std::deque<MeshData>& scaledMeshes, std::string& error);
    /// One shape for a body: a lone part at the body's origin as it is, otherwise a compound.
    static ShapeDef Combine(std::vector<ShapeDef> parts);
};

}  // namespace Engine
