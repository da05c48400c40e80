#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/BodyId.h"

namespace Engine {

/// Two solid bodies began touching during the last step.
struct ContactEvent {
    BodyId bodyA;
    BodyId bodyB;
    uint64_t userDataA = 0;
    uint64_t userDataB = 0;
    /// World point of the first contact, on B's side; a fast hit may have sunk it into B by up to a
    /// step's travel.
    glm::vec3 point{0.0f};
    /// Unit normal of the first contact, pointing from B towards A (the way A is pushed).
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Sum of the normal impulses over the contact points this step, N·s, ≥ 0.
    float impulse = 0.0f;

    /// The same contact seen from B: sides swapped and the normal reversed.
    ContactEvent Flipped() const { return {bodyB, bodyA, userDataB, userDataA, point, -normal, impulse}; }
};

}  // namespace Engine
