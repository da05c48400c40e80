#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/BodyId.h"

namespace Engine {

class Collider;
class PhysicsScene;
class PhysicsWorld;

/// Makes its object a simulated body built from the colliders on it and its children (down to the next
/// Rigidbody). Its pose is written back to the object's transform after every physics step; moving the
/// transform teleports it. The body's origin, and centre of mass, is the object's origin.
/// Units: world units, seconds, kg.
///
/// The body is built at the next physics step (or PhysicsScene::SyncTransforms). Until then every setter
/// still works: the kinematic flag, velocities, forces and impulses are kept and applied when it is built.
/// A Rigidbody with no enabled solid collider has no body and does not move.
class Rigidbody : public Component {
public:
    /// A field set by plain assignment (`body.mass = 2`) and read as its value, which tells the physics
    /// when it changes: a step then looks at a resting body only when something of it did.
    template <class T>
    class Setting {
    public:
        Setting(Rigidbody& owner, T value) : owner_(owner), value_(value) {}
        Setting(const Setting&) = delete;
        Setting& operator=(const Setting& other) { return *this = other.value_; }
        Setting& operator=(const T& value) {
            if (!(value == value_)) {
                value_ = value;
                owner_.SettingChanged();
            }
            return *this;
        }
        operator const T&() const { return value_; }
        const T& Get() const { return value_; }

    private:
        Rigidbody& owner_;
        T value_;
    };

    /// > 0. Changes to mass, angularFactor and continuousCollision rebuild the body at the next step;
    /// drag, angularDrag and useGravity apply at the next step.
    Setting<float> mass{*this, 1.0f};
    /// Velocity is multiplied by 1 / (1 + drag × step) each step.
    Setting<float> drag{*this, 0.0f};
    Setting<float> angularDrag{*this, 0.05f};
    Setting<bool> useGravity{*this, true};
    Setting<bool> continuousCollision{*this, false};
    /// Lets the body sleep once it comes to rest (it wakes when touched): loose props that mostly lie
    /// still then cost nothing. Read when the body is built.
    bool allowSleep = false;
    /// 0 on an axis freezes rotation about that world axis.
    Setting<glm::vec3> angularFactor{*this, glm::vec3(1)};

    bool IsKinematic() const { return isKinematic_; }
    /// Kinematic: frozen in place until moved by MovePosition / MoveRotation or the transform.
    /// Released, it starts at rest.
    void SetKinematic(bool kinematic);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    /// World pose of the body (of the transform before the body exists).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    /// Teleports body and transform.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    /// Kinematic bodies travel there during the next step (pushing what is in the way); others teleport.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    /// Continuous force for the next step: velocity += force / mass × step.
    void AddForce(const glm::vec3& force);
    /// At once: velocity += impulse / mass.
    void AddImpulse(const glm::vec3& impulse);
    void AddTorqueImpulse(const glm::vec3& impulse);
    /// Pushes away from `centre`, weaker with distance, nothing beyond `radius`.
    void AddExplosionForce(float strength, const glm::vec3& centre, float radius, float upwardsModifier = 0);

    /// Rebuilds the body from its colliders at the next physics step.
    void MarkShapeChanged();
    /// Null until the body is built, and while it has no colliders.
    BodyId Body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene;

    struct Explosion {
        float strength;
        glm::vec3 centre;
        float radius;
        float upwardsModifier;
    };
    /// What was asked of the body before it existed.
    struct Pending {
        std::optional<glm::vec3> velocity;
        std::optional<glm::vec3> angularVelocity;
        glm::vec3 force{0};
        glm::vec3 impulse{0};
        glm::vec3 torqueImpulse{0};
        std::vector<Explosion> explosions;
    };
    /// The field values the current body was built or last updated with.
    struct Applied {
        float mass = 0;
        float drag = 0;
        float angularDrag = 0;
        bool useGravity = true;
        bool continuousCollision = false;
        glm::vec3 angularFactor{1};
    };

    PhysicsWorld* World() const;
    /// A Setting changed: the registry looks at this body at the next sync.
    void SettingChanged();
    /// Hands what was asked before the body existed to the new body.
    void ApplyPending();
    /// Remembers the fields the body was just built with.
    void RememberApplied();
    /// Mass, angular factor or sweeping changed since the body was built.
    bool NeedsRebuild() const;
    /// Drag and gravity changes go to the body as they are.
    void PushFieldChanges();

    BodyId body_;
    bool isKinematic_ = false;
    bool shapeDirty_ = true;
    PhysicsScene* physics_ = nullptr;
    int32_t entry_ = -1;
    Pending pending_;
    Applied applied_;
    /// The colliders the body was built from, in build order.
    std::vector<Handle<Collider>> parts_;
};

}  // namespace Engine
