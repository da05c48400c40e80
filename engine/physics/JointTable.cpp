/*
 * Owns cone-twist constraints in reusable slots and hands out ids made of a slot index and a
 * generation. Create fills a freed or new slot and adds the constraint to the world; Destroy
 * removes it there before deleting it, then raises the generation and frees the slot. An old id
 * then fails IsValid, so destroying the same joint twice does nothing.
 */
#include "engine/physics/JointTable.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace Engine {
namespace {

// The cone-twist constraint twists about the x axis of its frames: a frame at `anchor` whose x axis is
// `axis`, expressed in the body's own space.
btTransform FrameIn(const btRigidBody& body, const glm::vec3& anchor, const glm::vec3& axis) {
    // The axis must not be zero, since normalizing it would give no usable direction.
    const glm::quat turn(glm::vec3(1, 0, 0), glm::normalize(axis));
    const btTransform world(ToBt(turn), ToBt(anchor));
    // Both bodies' frames map back to the same world frame, so the joint starts with no error to
    // correct.
    return body.getWorldTransform().inverse() * world;
}

}  // namespace

// Defaulted here because unique_ptr needs the complete constraint type to delete it, and the
// header only declares that type.
JointTable::Slot::Slot() = default;
JointTable::Slot::~Slot() = default;
JointTable::Slot::Slot(Slot&&) noexcept = default;
JointTable::Slot& JointTable::Slot::operator=(Slot&&) noexcept = default;

JointTable::JointTable(btDynamicsWorld& world) : world_(world) {}

JointTable::~JointTable() {
    for (Slot& slot : slots_) {
        if (slot.constraint) {
            world_.removeConstraint(slot.constraint.get());
        }
    }
}

JointId JointTable::Create(const JointDef& def, btRigidBody& a, btRigidBody& b) {
    auto constraint = std::make_unique<btConeTwistConstraint>(a, b, FrameIn(a, def.anchor, def.axis),
                                                              FrameIn(b, def.anchor, def.axis));
    // A stiffer bias than Bullet's default pulls a limb back quickly after a hard knock.
    constraint->setLimit(def.swingLimit, def.swingLimit, def.twistLimit, 1.0f, 0.6f, 1.0f);
    uint32_t index = static_cast<uint32_t>(slots_.size());
    if (free_.empty()) {
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.constraint = std::move(constraint);
    slot.a = def.bodyA;
    slot.b = def.bodyB;
    world_.addConstraint(slot.constraint.get(), true);
    ++count_;
    return {index, slot.generation};
}

void JointTable::Destroy(JointId id) {
    if (!IsValid(id)) {
        return;
    }
    Slot& slot = slots_[id.index];
    world_.removeConstraint(slot.constraint.get());
    slot.constraint.reset();
    // Generation 0 marks a null id, so the counter goes from UINT32_MAX to 1.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    free_.push_back(id.index);
    --count_;
}

void JointTable::DestroyAttachedTo(BodyId body) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.constraint && (slot.a == body || slot.b == body)) {
            // Destroy empties the slot without shrinking the vector, so the loop's indices stay
            // valid.
            Destroy({i, slot.generation});
        }
    }
}

bool JointTable::IsValid(JointId id) const {
    return !id.IsNull() && id.index < slots_.size() && slots_[id.index].constraint &&
           slots_[id.index].generation == id.generation;
}

}  // namespace Engine
