#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/BodyId.h"

namespace Engine {

struct MeshData;
class PhysicsScene;
class Rigidbody;

/// A collision shape on a scene object. Under a Rigidbody (on this object or an ancestor) it is part
/// of that body; otherwise it is a static collider of its own that follows its object when moved.
/// A trigger is always a body of its own: static, or kinematic and following its object when it sits
/// under a Rigidbody. The object's layer and tag are the collider's layer and tag.
///
/// Bodies come into existence at the next physics step (or PhysicsScene::SyncTransforms), not at
/// once. Every setter of the shape rebuilds it at the next step.
class Collider : public Component {
public:
    /// Reports overlaps (OnTriggerEnter/Exit) instead of pushing.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger) { Set(isTrigger, trigger); }
    /// Shape offset in the object's local space.
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& offset) { Set(center, offset); }
    float Friction() const { return friction; }
    void SetFriction(float value) { Set(friction, value); }
    /// 0..1.
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value) { Set(bounciness, value); }
    /// As one of several colliders of a Rigidbody: static mesh colliders on these layers
    /// (bit 1 << layer) pass through this one while its siblings still meet them. 0 meets all.
    uint32_t PassesMeshLayers() const { return passesMeshLayers; }
    void SetPassesMeshLayers(uint32_t layers) { Set(passesMeshLayers, layers); }

    /// The nearest Rigidbody on this object or an ancestor, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// Rebuilds the physics shape at the next physics step. The setters call it; it is needed by hand
    /// after scaling the object, moving a collider relative to its Rigidbody or re-parenting it.
    void MarkShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    friend class PhysicsScene;
    friend class Rigidbody;
    /// Writes one shape parameter and schedules the rebuild.
    template <class T>
    void Set(T& field, const T& value) {
        field = value;
        MarkShapeChanged();
    }

    /// The collider's own body (static collider or trigger); null while it is part of a Rigidbody.
    BodyId staticBody_;
    bool shapeDirty_ = true;

private:
    bool isTrigger = false;
    glm::vec3 center{0};
    float friction = 0.6f;
    float bounciness = 0.0f;
    uint32_t passesMeshLayers = 0;
    PhysicsScene* physics_ = nullptr;
    /// Slot in the physics registry, -1 until first enabled.
    int32_t entry_ = -1;
    /// Set while this collider is one of the parts of its Rigidbody's body.
    bool inCompound_ = false;
};

class BoxCollider : public Collider {
public:
    /// Full size in the object's local space (scaled by the object's world scale).
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value) { Set(size, value); }

private:
    glm::vec3 size{1};
};

class SphereCollider : public Collider {
public:
    /// Scaled by the largest axis of the object's world scale.
    float Radius() const { return radius; }
    void SetRadius(float value) { Set(radius, value); }

private:
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    /// Scaled by the larger of the object's world x and z scale.
    float Radius() const { return radius; }
    void SetRadius(float value) { Set(radius, value); }
    /// End to end along local y, caps included; scaled by the world y scale.
    float Height() const { return height; }
    void SetHeight(float value) { Set(height, value); }

private:
    float radius = 0.5f;
    float height = 2.0f;
};

/// Triangles of a shared mesh, in the object's local space (scaled by the object's world scale). As a
/// static collider it collides with the triangles themselves; under a Rigidbody, kinematic or not, the
/// mesh counts as its convex hull, since the body may start moving at any time.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const MeshData>& SharedMesh() const { return sharedMesh; }
    void SetMesh(std::shared_ptr<const MeshData> mesh) {
        sharedMesh = std::move(mesh);
        MarkShapeChanged();
    }
    /// Smooth the seams between triangles for bodies sliding over them (roads); walls can skip it.
    bool SmoothEdges() const { return smoothEdges; }
    void SetSmoothEdges(bool smooth) { Set(smoothEdges, smooth); }

private:
    std::shared_ptr<const MeshData> sharedMesh;
    bool smoothEdges = true;
};

}  // namespace Engine
