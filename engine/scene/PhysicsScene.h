#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneExtension.h"

namespace Engine {

class Collider;
class Joint;
class PhysicsWorld;
class Rigidbody;
class Scene;

/// What a component hears when its object starts touching another (OnContactEnter). The pointers are
/// valid during the call only.
struct ContactInfo {
    Collider* other = nullptr;
    /// The other side's Rigidbody, null for a static collider.
    Rigidbody* otherBody = nullptr;
    /// The receiving side's collider. On a body of several colliders this is the one whose centre is
    /// nearest the contact point (the physics reports bodies, not their parts).
    Collider* self = nullptr;
    /// World point of the first contact.
    glm::vec3 point{0};
    /// Unit normal of the first contact, pointing towards this object (the way it is pushed).
    glm::vec3 normal{0, 1, 0};
    /// Total normal impulse of that step, N·s, >= 0.
    float impulse = 0;
};

struct RayHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    /// Unit surface normal, facing the ray's origin side.
    glm::vec3 normal{0, 1, 0};
    /// From the ray's origin, world units.
    float distance = 0;
};

/// The scene's physics: one Bullet world. Each fixed step it builds pending bodies and syncs moved
/// colliders and bodies, steps, writes dynamic poses back to transforms, then delivers contact and
/// trigger events to the components of both objects (and of the rigid body's object), in that order.
///
/// Trigger exits: an overlap ends with OnTriggerExit on both sides when either collider is disabled or
/// leaves; when one side is destroyed, the other side hears it at once, during the destruction.
/// Nothing is delivered to inactive objects, disabled components or objects being destroyed.
class PhysicsScene : public SceneExtension {
public:
    explicit PhysicsScene(Scene& scene);
    ~PhysicsScene() override;

    PhysicsWorld& World() { return *world_; }
    void SetGravity(const glm::vec3& gravity);

    /// Layer names: "Default" is 0. Unknown names give -1.
    void SetLayerName(int layer, const std::string& name);
    int LayerByName(const std::string& name) const;
    /// Bit mask of the named layers; unknown names add nothing.
    uint32_t LayerMask(std::initializer_list<const char*> names) const;
    void SetLayersCollide(int a, int b, bool collide);

    /// The closest enabled collider on the ray whose object's layer is in `layerMask`.
    std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  uint32_t layerMask = 0xffffffffu, bool hitTriggers = false) const;

    /// Creates and moves bodies for everything that changed now, instead of at the next step
    /// (so a freshly built track is ready, and measured, at once).
    void SyncTransforms();

    void FixedStep(float step) override;

    /// What the last sync looked at: the colliders and rigid bodies known, and those it visited because
    /// their transform, layer or fields changed (a moving body's write-back changes its transform).
    struct SyncCounts {
        size_t registered = 0;
        size_t visited = 0;
    };
    SyncCounts LastSyncCounts() const;

    /// Joints are kept while their component is enabled (Joint does this itself).
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    /// Makes, remakes or drops each kept joint to match its bodies (done after every sync).
    void SyncJoints();

private:
    std::vector<Joint*> joints_;
    class Registry;
    class Events;
    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<Events> events_;
    friend class Collider;
    friend class Rigidbody;
};

}  // namespace Engine
