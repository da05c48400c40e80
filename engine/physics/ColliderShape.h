#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

class btCollisionShape;

namespace Engine {

struct ShapeDef;
struct SharedTriangleMesh;

/// Internal to the physics module: a Bullet collision shape built from a `ShapeDef`, together with
/// the child shapes and triangle arrays it points into, so that they are freed together.
class ColliderShape {
public:
    ~ColliderShape();

    /// Null when `def` is unusable; `error` then says what is wrong with it.
    /// `movable` bodies get convex hulls instead of triangle meshes.
    static std::unique_ptr<ColliderShape> Build(const ShapeDef& def, bool movable, std::string& error);

    btCollisionShape* Root() const { return root_; }
    /// Whether the root is a triangle mesh whose contacts need the internal-edge fix.
    bool IsTriangleMesh() const;

private:
    ColliderShape();
    btCollisionShape* Add(const ShapeDef& def, bool movable, std::string& error);
    btCollisionShape* AddMesh(const ShapeDef& def, bool movable, std::string& error);
    btCollisionShape* AddCompound(const ShapeDef& def, bool movable, std::string& error);
    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> shape);
    btCollisionShape* SharedMovingBox(const glm::vec3& halfExtents, uint32_t passesMeshLayers);

    // Declared first so they outlive the shapes that point into them.
    std::vector<std::shared_ptr<SharedTriangleMesh>> meshes_;
    // Boxes of moving bodies are shared by size: their face data is costly to build.
    std::vector<std::shared_ptr<btCollisionShape>> sharedShapes_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    btCollisionShape* root_ = nullptr;
};

}  // namespace Engine
