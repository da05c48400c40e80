#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BodyDef.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/JointDef.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerEvent.h"

namespace Engine {

/// A rigid-body world. Time only advances in `Step`, one fixed step per call; contacts and trigger
/// overlaps found in a step are reported after it, until the next `Step`.
///
/// Bodies are named by `BodyId`. Every call taking an id ignores a stale or null id and returns a
/// default (zero vector, identity rotation, false). Calls that make no sense for a body's kind are
/// ignored too: velocities, forces and impulses only act on dynamic bodies (mass > 0, not
/// kinematic). Units: metres, seconds, kilograms, radians; vectors in world space.
///
/// Resting bodies settle up to 5 mm into what carries them. Friction and restitution of a contact
/// are the products of both bodies' values. Static triangle meshes smooth their inner edges, so a
/// body sliding over a flat road does not catch on the seams between its triangles.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Units/s²; default (0, -9.81, 0).
    void SetGravity(const glm::vec3& gravity);
    glm::vec3 Gravity() const;

    /// Advances by exactly one step of `dt` seconds (> 0) and gathers that step's events.
    /// Per dynamic body, before the solver: v += (gravity + pending force / m) × dt, then
    /// v *= 1 / (1 + drag × dt) and ω *= 1 / (1 + angularDrag × dt). Pending forces are then cleared.
    void Step(float dt);

    /// Null (and a log line naming the problem) when the definition is unusable, e.g. a bad mesh.
    BodyId CreateBody(const BodyDef& def);
    /// Takes the body out at once; the id is stale from now on. Trigger exits for the overlaps it
    /// had are reported by the next `Step`. Safe while reading this step's events.
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    size_t BodyCount() const;

    /// Null (and a log line) unless both bodies exist and differ, and the axis is not zero.
    JointId CreateJoint(const JointDef& def);
    /// Takes the joint out at once; the id is stale from now on. Destroying either body of a joint
    /// destroys the joint with it.
    void DestroyJoint(JointId id);
    bool IsValid(JointId id) const;
    size_t JointCount() const;

    glm::vec3 GetPosition(BodyId id) const;
    /// Teleports: no velocity is derived from the jump, even for a kinematic body.
    void SetPosition(BodyId id, const glm::vec3& position);
    glm::quat GetRotation(BodyId id) const;
    void SetRotation(BodyId id, const glm::quat& rotation);
    /// Kinematic bodies: travel to `position` during the next step, pushing what is in the way.
    /// Other bodies: same as `SetPosition`.
    void MovePosition(BodyId id, const glm::vec3& position);
    void MoveRotation(BodyId id, const glm::quat& rotation);

    /// Kinematic bodies report the velocity of their last move.
    glm::vec3 GetLinearVelocity(BodyId id) const;
    void SetLinearVelocity(BodyId id, const glm::vec3& velocity);
    /// Radians/s about each world axis.
    glm::vec3 GetAngularVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, const glm::vec3& angularVelocity);

    /// Newtons, applied over the next step: adds force / mass × dt to the velocity then. Forces
    /// added before one step accumulate.
    void AddForce(BodyId id, const glm::vec3& force);
    /// N·s, at once: velocity += impulse / mass.
    void AddImpulse(BodyId id, const glm::vec3& impulse);
    /// N·m·s, at once: angular velocity += inverse inertia × impulse (times the angular factor).
    void AddTorqueImpulse(BodyId id, const glm::vec3& impulse);
    /// A force of `strength` × (1 − distance / radius) pushing the body's centre away from `centre`,
    /// none at or beyond `radius`; applied over the next step like `AddForce`. The push direction is
    /// taken from a point `upwardsModifier` below `centre`, which lifts bodies more.
    void AddExplosionForce(BodyId id, float strength, const glm::vec3& centre, float radius,
                           float upwardsModifier = 0.0f);

    /// Kinematic on: the body stops and stays where it is (pending forces dropped) until moved by
    /// `MovePosition` / `MoveRotation`. Off: it falls back to dynamic (static if its mass is 0),
    /// starting at rest; set a velocity afterwards to launch it.
    void SetKinematic(BodyId id, bool kinematic);
    bool IsKinematic(BodyId id) const;
    /// False while a body sleeps (or is static or kinematic): its pose did not change in the last step.
    bool IsMoving(BodyId id) const;
    /// The enabled bodies that were moving after the last step: the only ones whose poses it changed.
    /// In no set order; valid until the next step or body change.
    const std::vector<BodyId>& MovingBodies() const;
    bool IsTrigger(BodyId id) const;

    /// Disabled bodies are out of the simulation: nothing touches or hits them and they do not move.
    /// Overlaps they had end with trigger exits at the next step.
    void SetEnabled(BodyId id, bool enabled);
    bool IsEnabled(BodyId id) const;

    void SetLayer(BodyId id, int layer);
    int GetLayer(BodyId id) const;
    uint64_t GetUserData(BodyId id) const;
    float GetMass(BodyId id) const;
    void SetDrag(BodyId id, float drag);
    float GetDrag(BodyId id) const;
    void SetAngularDrag(BodyId id, float angularDrag);
    float GetAngularDrag(BodyId id) const;
    void SetUseGravity(BodyId id, bool useGravity);
    /// Lets the body fall asleep when it comes to rest (off by default).
    void SetSleepingAllowed(BodyId id, bool allowed);

    void SetLayerName(int layer, std::string name);
    /// The layer with this name, or -1.
    int LayerByName(const std::string& name) const;
    /// Pairs of layers that do not collide neither touch nor trigger, in both directions.
    void SetLayersCollide(int a, int b, bool collide);
    const CollisionLayers& Layers() const;

    /// Pairs of solid bodies (at least one dynamic) that began touching in the last step.
    const std::vector<ContactEvent>& ContactEnters() const;
    /// Bodies that began overlapping a trigger in the last step. Trigger–trigger pairs are not reported.
    const std::vector<TriggerEvent>& TriggerEnters() const;
    /// Bodies that stopped overlapping a trigger in, or since, the last step, including by being
    /// destroyed, disabled or moved to a layer that ignores the trigger.
    const std::vector<TriggerEvent>& TriggerExits() const;

    /// The closest body hit by the ray within `maxDistance` whose layer is in `layerMask`. Triggers
    /// are skipped unless `hitTriggers`. `direction` need not be unit length; zero gives no hit.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      uint32_t layerMask = CollisionLayers::ALL,
                                      bool hitTriggers = false) const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
