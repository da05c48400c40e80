#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/ShapeDef.h"

namespace Engine {

/// Everything needed to create a body; the defaults make a dynamic 1 kg box of 1 × 1 × 1 at the origin.
struct BodyDef {
    ShapeDef shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// kg. 0 makes a static body, which never moves by itself and ignores velocities and forces.
    float mass = 1.0f;
    /// Moved only by `MovePosition` / `MoveRotation`; pushes dynamic bodies but is not pushed.
    bool isKinematic = false;
    /// Reports overlaps as trigger events and pushes nothing.
    bool isTrigger = false;
    /// Collision layer, 0..31.
    int layer = 0;
    /// Opaque value handed back in events, for whoever owns the body.
    uint64_t userData = 0;
    /// Each step velocity is multiplied by 1 / (1 + drag × step); 0 keeps it.
    float drag = 0.0f;
    /// Same for angular velocity.
    float angularDrag = 0.05f;
    float friction = 0.6f;
    /// Bounciness 0..1.
    float restitution = 0.0f;
    /// Sweeps fast bodies so they do not pass through thin colliders between two steps.
    bool continuousCollision = false;
    /// Scales rotation response about each world axis; 0 on an axis freezes rotation about it.
    glm::vec3 angularFactor{1.0f};
    bool useGravity = true;
    /// Bodies stay awake unless this is set; a sleeping body wakes when touched or changed.
    bool allowSleep = false;
};

}  // namespace Engine
