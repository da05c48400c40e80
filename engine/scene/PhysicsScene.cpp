/*
 * Runs a scene's physics by passing one world between two helpers: the registry turns components
 * into bodies, and the events object turns the world's contacts and overlaps into calls on
 * components. A fixed step must sync bodies before joints, since joints are matched by body id,
 * and must write poses back before events so that handlers see the transforms of the step just
 * done. Raycast does not sync first, so it sees objects as they were at the last sync or step.
 */
#include "engine/scene/PhysicsScene.h"

#include <algorithm>
#include "engine/core/Log.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Joint.h"
#include "engine/scene/PhysicsSceneEvents.h"
#include "engine/scene/PhysicsSceneRegistry.h"
#include "engine/scene/Rigidbody.h"

namespace Engine {

PhysicsScene::PhysicsScene(Scene& /*scene*/)
    : world_(std::make_unique<PhysicsWorld>()),
      registry_(std::make_unique<Registry>(*world_)),
      events_(std::make_unique<Events>(*world_, *registry_)) {
    world_->SetGravity({0.0f, -9.81f, 0.0f});
}

// Defined here because deleting through the unique_ptr members needs Registry and Events as
// complete types, which the header only declares.
PhysicsScene::~PhysicsScene() = default;

void PhysicsScene::SetGravity(const glm::vec3& gravity) {
    world_->SetGravity(gravity);
}

void PhysicsScene::SetLayerName(int layer, const std::string& name) {
    if (!CollisionLayers::IsLayer(layer)) {
        Log::Write("physics: layer name '" + name + "' given to layer " + std::to_string(layer) +
                   ", outside 0..31; ignored");
        return;
    }
    world_->SetLayerName(layer, name);
}

int PhysicsScene::LayerByName(const std::string& name) const {
    return world_->LayerByName(name);
}

uint32_t PhysicsScene::LayerMask(std::initializer_list<const char*> names) const {
    uint32_t mask = 0;
    for (const char* name : names) {
        const int layer = world_->LayerByName(name);
        // An unknown name gives -1, which is no bit position. Names of layers 0 and 3 give the
        // mask 1 | 8 = 9.
        if (layer >= 0) {
            mask |= CollisionLayers::Bit(layer);
        }
    }
    return mask;
}

void PhysicsScene::SetLayersCollide(int a, int b, bool collide) {
    if (!CollisionLayers::IsLayer(a) || !CollisionLayers::IsLayer(b)) {
        Log::Write("physics: layers " + std::to_string(a) + " and " + std::to_string(b) +
                   ": outside 0..31; collision setting ignored");
        return;
    }
    world_->SetLayersCollide(a, b, collide);
}

std::optional<RayHit> PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t layerMask, bool hitTriggers) const {
    const std::optional<RaycastHit> hit =
        world_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
    if (!hit) {
        return std::nullopt;
    }
    // The world only knows bodies. For a body made of several colliders the one whose centre is
    // nearest the hit point is reported.
    const Registry::Side side = registry_->Resolve(hit->userData, hit->point);
    if (side.collider == nullptr) {
        return std::nullopt;
    }
    return RayHit{side.collider, hit->point, hit->normal, hit->distance};
}

void PhysicsScene::SyncTransforms() {
    registry_->Sync();
    SyncJoints();
}

void PhysicsScene::AddJoint(Joint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) {
        joints_.push_back(&joint);
    }
}

void PhysicsScene::RemoveJoint(Joint& joint) {
    world_->DestroyJoint(joint.id_);
    joint.id_ = {};
    // Forgetting the bodies makes a joint that is added again count as changed, so the next sync
    // builds it anew.
    joint.builtA_ = {};
    joint.builtB_ = {};
    std::erase(joints_, &joint);
}

void PhysicsScene::SyncJoints() {
    for (Joint* joint : joints_) {
        const Rigidbody* own = joint->OwnBody();
        const Rigidbody* other = joint->connectedBody.Get();
        const BodyId a = own ? own->Body() : BodyId{};
        const BodyId b = other ? other->Body() : BodyId{};
        // A rebuilt body gets a new id, so comparing ids catches every rebuild; a joint that could not
        // be made is not tried again until one of its bodies changes.
        if (joint->builtA_ == a && joint->builtB_ == b) {
            continue;
        }
        // Dropped before the bodies are checked, so a joint that has lost a body does not stay in
        // the world.
        world_->DestroyJoint(joint->id_);
        joint->id_ = {};
        joint->builtA_ = a;
        joint->builtB_ = b;
        if (!world_->IsValid(a) || !world_->IsValid(b)) {
            continue;
        }
        const Transform& t = joint->GetTransform();
        JointDef def;
        def.bodyA = a;
        def.bodyB = b;
        // The 1 in w makes the anchor a point, so the object's translation and scale apply to it;
        // the axis is a direction and is only rotated.
        def.anchor = glm::vec3(t.LocalToWorld() * glm::vec4(joint->anchor, 1.0f));
        def.axis = t.Rotation() * joint->axis;
        def.swingLimit = glm::radians(joint->swingLimit);
        def.twistLimit = glm::radians(joint->twistLimit);
        joint->id_ = world_->CreateJoint(def);
    }
}

PhysicsScene::SyncCounts PhysicsScene::LastSyncCounts() const {
    return registry_->LastSyncCounts();
}

void PhysicsScene::FixedStep(float step) {
    registry_->Sync();
    SyncJoints();
    world_->Step(step);
    registry_->WriteBack();
    events_->Dispatch();
}

}  // namespace Engine
