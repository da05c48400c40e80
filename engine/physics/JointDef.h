#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/BodyId.h"

namespace Engine {

/// Handle of a joint in a `PhysicsWorld`, with a generation like `BodyId`: an id kept after its joint
/// is gone is detected as stale. A default-constructed id never names a joint.
struct JointId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const JointId&, const JointId&) = default;
};

/// A ball joint with limits, as between the bones of a rag doll: the two bodies stay pinned together at
/// `anchor`; body B may swing away from `axis` by up to `swingLimit` and twist about it by up to
/// `twistLimit` either way. The bodies of one joint do not collide with each other.
struct JointDef {
    BodyId bodyA;
    BodyId bodyB;
    /// World point where the bodies are pinned, taken at creation.
    glm::vec3 anchor{0.0f};
    /// World direction of the twist axis at creation (need not be unit length).
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    /// Radians.
    float swingLimit = 0.8f;
    float twistLimit = 0.4f;
};

}  // namespace Engine
