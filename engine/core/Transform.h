#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent, with world-space queries.
/// Euler angles are degrees (x pitch, y yaw, z roll); roll applies first, then pitch, then yaw, and
/// heading h points along (sin h, 0, cos h).
class Transform {
public:
    /// Hears of a watched transform whose world pose may have changed (the version moved on), or whose
    /// object's layer changed, so it can visit just those instead of polling every transform it knows.
    class Watcher {
    public:
        /// `key` is the one given to Watch. Called from inside transform setters: change no transform.
        virtual void OnTransformChanged(int32_t key) = 0;

    protected:
        ~Watcher() = default;
    };

    explicit Transform(SceneObject& owner) : owner_(owner) {}

    /// The object this transform places.
    SceneObject& GetSceneObject() const { return owner_; }

    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    /// World scale, ignoring skew from rotated non-uniform parents.
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& worldDegrees);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    /// Turns the forward axis towards `worldTarget`, keeping `worldUp` as close to up as possible.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    /// Rotates by Euler degrees about the object's own axes.
    void Rotate(const glm::vec3& localDegrees);

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    /// Called by the owner when the parent changes or an ancestor moved.
    void MarkDirty() const;
    /// Changes whenever the world pose may have changed (this transform or an ancestor was set). Equal
    /// versions read at two times mean LocalToWorld() did not change in between.
    uint32_t Version() const { return version_; }

    /// One watcher per transform: a later call replaces it, null stops watching. The watcher must stop
    /// watching before it goes.
    void Watch(Watcher* watcher, int32_t key) const;
    Watcher* WatchedBy() const { return watcher_; }
    int32_t WatchKey() const { return watchKey_; }
    /// Tells the watcher of a change that is not the pose's (the object's layer).
    void NotifyWatcher() const;

private:
    const Transform* ParentTransform() const;

    SceneObject& owner_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 localToWorld_{1};
    mutable bool dirty_ = true;
    mutable uint32_t version_ = 0;
    mutable Watcher* watcher_ = nullptr;
    mutable int32_t watchKey_ = 0;
};

/// Euler helpers shared by transforms and game code.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);
/// The rotation whose forward (+z) axis points along `forward`, with `up` kept as close to up as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace Engine
