#include "engine/scene/PhysicsScene.h"

#include "engine/core/Log.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Collider.h"
#include "engine/scene/PhysicsSceneEvents.h"
#include "engine/scene/PhysicsSceneRegistry.h"

namespace Engine {

PhysicsScene::PhysicsScene(Scene& /*scene*/)
    : world_(std::make_unique<PhysicsWorld>()),
      registry_(std::make_unique<Registry>(*world_)),
      events_(std::make_unique<Events>(*world_, *registry_)) {
    world_->SetGravity({0.0f, -9.81f, 0.0f});
}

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
    const Registry::Side side = registry_->Resolve(hit->userData, hit->point);
    if (side.collider == nullptr) {
        return std::nullopt;
    }
    return RayHit{side.collider, hit->point, hit->normal, hit->distance};
}

void PhysicsScene::SyncTransforms() {
    registry_->Sync();
}

void PhysicsScene::FixedStep(float step) {
    registry_->Sync();
    world_->Step(step);
    registry_->WriteBack();
    events_->Dispatch();
}

}  // namespace Engine
