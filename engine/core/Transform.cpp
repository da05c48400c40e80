/*
 * Keeps a local position, rotation and scale and works out world-space values from them on demand.
 * Local setters store the value and call MarkDirty, which flags the cached matrices of this
 * transform and its descendants, raising versions and telling watchers on the way. LocalToWorld
 * rebuilds a flagged matrix at the next read, the parent's first. World setters convert into the
 * parent's space and end in the same local state. World rotation and scale are not cached: each
 * query walks up the parents.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace Engine {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return yaw * pitch * roll;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // Inverse of yaw * pitch * roll: read the rotated axes back.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Column 2 is the turned forward axis, (sin yaw cos pitch, -sin pitch, cos yaw cos pitch). The
    // clamp keeps rounding just past 1 from making asin return NaN.
    const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold roll into yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        // Here yaw and roll turn about the same axis, so only their combination can be read: pitch
        // 90, yaw 50, roll 20 comes back as yaw 30, roll 0.
        roll = 0;
    }
    // fmod keeps the sign, so a pitch of -30 needs the extra turn and comes out as 330.
    auto wrap = [](float deg) {
        float d = std::fmod(deg, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

const Transform* Transform::ParentTransform() const {
    const SceneObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::MarkDirty() const {
    // The walk can stop here because everything below a dirty transform is dirty too. LocalToWorld
    // keeps that rule by cleaning the parent before the child.
    if (dirty_) {
        return;
    }
    dirty_ = true;
    version_++;
    NotifyWatcher();
    for (const SceneObject* child : owner_.Children()) {
        child->GetTransform().MarkDirty();
    }
}

void Transform::Watch(Watcher* watcher, int32_t key) const {
    watcher_ = watcher;
    watchKey_ = key;
}

void Transform::NotifyWatcher() const {
    if (watcher_ != nullptr) {
        watcher_->OnTransformChanged(watchKey_);
    }
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    // Clearing the flag gets past the early return in MarkDirty, so this version and watcher
    // register every set, even if the matrix was not read since the last one.
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        const Transform* parent = ParentTransform();
        localToWorld_ = parent ? parent->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

glm::quat Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = ParentTransform();
    // Needs an invertible parent matrix: a zero scale on an ancestor's axis leaves no local
    // position to solve for.
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = ParentTransform();
    // World is parent * local, so local is inverse(parent) * world.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

void Transform::SetEulerAngles(const glm::vec3& worldDegrees) {
    SetRotation(QuatFromEuler(worldDegrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    // One change, not two: every moving body's write-back comes here.
    const Transform* parent = ParentTransform();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
    dirty_ = false;
    MarkDirty();
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 u = glm::dot(up, up) < 1e-12f ? glm::vec3(0, 1, 0) : glm::normalize(up);
    // With up along forward the cross product below would be near zero and could not be
    // normalized, so another axis steps in: forward and up both (0, 1, 0) use (0, 0, 1).
    if (std::abs(glm::dot(f, u)) > 0.9999f) {
        u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    }
    const glm::vec3 r = glm::normalize(glm::cross(u, f));
    return glm::normalize(glm::quat_cast(glm::mat3(r, glm::cross(f, r), f)));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 forward = worldTarget - Position();
    // A target at the transform's own position gives no direction; returning keeps the current
    // rotation, where LookRotation would hand back identity.
    if (glm::dot(forward, forward) < 1e-12f) {
        return;
    }
    SetRotation(LookRotation(forward, worldUp));
}

void Transform::Rotate(const glm::vec3& localDegrees) {
    SetLocalRotation(localRotation_ * QuatFromEuler(localDegrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

}  // namespace Engine
