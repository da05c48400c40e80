/*
 * Converts collider components into shape definitions in world size. Make picks the builder by the
 * collider's concrete type, and MakePart places its result in the frame of a body's object.
 * Combine then joins the placed parts into one shape. Failures come back as an empty optional,
 * with the reason in the caller's error string.
 */
#include "engine/scene/ColliderShapeFactory.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshData.h"
#include "engine/scene/Collider.h"

namespace Engine {

namespace {

// The finite check also turns away infinity, which would pass the comparison alone.
bool IsPositive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

float MaxComponent(const glm::vec3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

std::optional<ShapeDef> BoxShape(const BoxCollider& box, const glm::vec3& scale, std::string& error) {
    // Half extents: size (2, 1, 4) at scale (1, 3, 1) gives (1, 1.5, 2).
    const glm::vec3 half = glm::abs(box.Size() * scale) * 0.5f;
    if (!IsPositive(half.x) || !IsPositive(half.y) || !IsPositive(half.z)) {
        error = "box size times scale must be positive on every axis";
        return std::nullopt;
    }
    return ShapeDef::Box(half);
}

std::optional<ShapeDef> SphereShape(const SphereCollider& sphere, const glm::vec3& scale,
                                    std::string& error) {
    const float radius = sphere.Radius() * MaxComponent(scale);
    if (!IsPositive(radius)) {
        error = "sphere radius times scale must be positive";
        return std::nullopt;
    }
    return ShapeDef::Sphere(radius);
}

std::optional<ShapeDef> CapsuleShape(const CapsuleCollider& capsule, const glm::vec3& scale,
                                     std::string& error) {
    const float radius = capsule.Radius() * std::max(scale.x, scale.z);
    const float height = capsule.Height() * scale.y;
    if (!IsPositive(radius) || !std::isfinite(height)) {
        error = "capsule radius times scale must be positive";
        return std::nullopt;
    }
    // The caps alone take up two radii, so a shorter height is raised to that. With radius 0.5 and
    // height 2 at scale (3, 1, 1), the radius is 1.5 and the height becomes 3. A zero or negative
    // height is thus accepted too.
    return ShapeDef::Capsule(radius, std::max(height, 2.0f * radius));
}

std::optional<ShapeDef> MeshShape(const MeshCollider& collider, const glm::vec3& scale,
                                  std::deque<MeshData>& scaledMeshes, std::string& error) {
    const MeshData* mesh = collider.SharedMesh().get();
    // Not a failure: the error string stays as it was, which lets the caller tell a mesh still to
    // come from an unusable one.
    if (mesh == nullptr || mesh->Empty()) {
        return std::nullopt;
    }
    // Only for the check; the vertices below take the signed scale.
    const glm::vec3 size = glm::abs(scale);
    if (!IsPositive(size.x) || !IsPositive(size.y) || !IsPositive(size.z)) {
        error = "mesh collider scale must be non-zero on every axis";
        return std::nullopt;
    }
    const MeshData* source = mesh;
    if (scale != glm::vec3(1.0f)) {
        // A deque keeps references to its earlier elements valid when it grows at the end, so the
        // meshes of shapes made before stay where they are.
        MeshData& scaled = scaledMeshes.emplace_back();
        scaled.positions.reserve(mesh->positions.size());
        for (const glm::vec3& p : mesh->positions) {
            scaled.positions.push_back(p * scale);
        }
        scaled.indices = mesh->indices;
        source = &scaled;
    }
    ShapeDef shape = ShapeDef::Mesh(*source);
    shape.smoothEdges = collider.SmoothEdges();
    return shape;
}

}  // namespace

std::optional<ShapeDef> ColliderShapeFactory::Make(const Collider& collider, const glm::vec3& signedScale,
                                                   std::deque<MeshData>& scaledMeshes, std::string& error) {
    // Box, sphere and capsule are symmetric about their centre, so mirroring leaves them
    // unchanged.
    const glm::vec3 scale = glm::abs(signedScale);
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        return BoxShape(*box, scale, error);
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        return SphereShape(*sphere, scale, error);
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        return CapsuleShape(*capsule, scale, error);
    }
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        // Signed, so a mirrored mesh is mirrored in the physics too.
        return MeshShape(*mesh, signedScale, scaledMeshes, error);
    }
    error = "collider has no shape (use a box, sphere, capsule or mesh collider)";
    return std::nullopt;
}

std::optional<ShapeDef> ColliderShapeFactory::MakePart(const Collider& part, const SceneObject& bodyObject,
                                                       std::deque<MeshData>& scaledMeshes,
                                                       std::string& error) {
    const Transform& transform = part.GetTransform();
    std::optional<ShapeDef> shape = Make(part, transform.LossyScale(), scaledMeshes, error);
    if (!shape) {
        return std::nullopt;
    }
    shape->passesMeshLayers = part.PassesMeshLayers();
    // On the body's own object the placement is exact, so a lone centred collider needs no compound.
    if (&part.GetSceneObject() == &bodyObject) {
        // The offset keeps the scale's sign: centre (1, 0, 0) at scale (-2, 1, 1) lands at (-2, 0,
        // 0).
        return shape->At(transform.LossyScale() * part.Center());
    }
    const Transform& body = bodyObject.GetTransform();
    const glm::quat rotation = body.Rotation();
    // Leaves out the body object's scale, because the part's shape and position are already in
    // world size. For an unrotated body at (10, 0, 0) with scale 2, a child's centre at local (1,
    // 0, 0) is at world (12, 0, 0), hence (2, 0, 0) from the body.
    const glm::mat4 worldToBody =
        glm::inverse(glm::translate(glm::mat4(1.0f), body.Position()) * glm::mat4_cast(rotation));
    const glm::vec3 at = glm::vec3(worldToBody * glm::vec4(transform.TransformPoint(part.Center()), 1.0f));
    return shape->At(at, glm::inverse(rotation) * transform.Rotation());
}

ShapeDef ColliderShapeFactory::Combine(std::vector<ShapeDef> parts) {
    // Compares exactly, so the slightest offset or turn makes a compound, as does an empty list;
    // the size test first keeps parts[0] from being read then.
    const bool alone = parts.size() == 1 && parts[0].localPosition == glm::vec3(0.0f) &&
                       parts[0].localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return alone ? std::move(parts[0]) : ShapeDef::Compound(std::move(parts));
}

}  // namespace Engine
