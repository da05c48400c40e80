#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"

class btRigidBody;

namespace Engine {

struct BodyDef;

/// Internal to the physics module: one slot of the world's body table and what the world tracks
/// beside Bullet's own state.
struct PhysicsBody {
    std::unique_ptr<ColliderShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    /// Bumped when the slot is freed, so old ids stop matching.
    uint32_t generation = 1;
    bool alive = false;

    uint64_t userData = 0;
    int layer = 0;
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    /// Newtons accumulated since the last step.
    glm::vec3 pendingForce{0.0f};
    bool isKinematic = false;
    bool isTrigger = false;
    bool enabled = true;
    bool useGravity = true;
    bool allowSleep = false;
    /// The last step in which the body's contacts may have changed: it was awake in it, or was moved,
    /// added or taken out before it. Static bodies rest unless moved; kinematic ones never rest.
    uint32_t unrestStep = 0;

    bool IsDynamic() const { return mass > 0.0f && !isKinematic; }
    bool IsStatic() const { return mass <= 0.0f && !isKinematic; }

    /// Fills a free slot from `def` (layer and mass already checked); false with `error` when the
    /// shape is unusable, leaving the slot free.
    bool Build(const BodyDef& def, uint32_t slot, std::string& error);
    /// Tells Bullet the current kind: mass, inertia and the static / kinematic flags.
    void ApplyKind();
    /// The per-step velocity update of a dynamic body: gravity, pending force, drag.
    void Integrate(float dt, const glm::vec3& gravity);
    /// Drag values are clamped to finite, non-negative numbers.
    static float ValidDrag(float drag);

    PhysicsBody();
    ~PhysicsBody();
    PhysicsBody(PhysicsBody&&) noexcept;
    PhysicsBody& operator=(PhysicsBody&&) noexcept;
};

}  // namespace Engine
