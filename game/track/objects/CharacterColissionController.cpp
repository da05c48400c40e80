#include "game/track/objects/CharacterColissionController.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"
#include "game/track/content/TrackLayers.h"
#include "game/track/objects/CharacterDanceAnimator.h"

namespace GamePlay::TrackObjects {
namespace {

// The collider of a bone is on the bone's own object.
void SetBoneCollisions(Engine::Rigidbody& part, bool on) {
    if (auto* box = part.GetComponent<Engine::BoxCollider>()) {
        box->SetEnabled(on);
    }
}

}  // namespace

void CharacterColissionController::Awake() {
    const int dance = Engine::Random::Range(0, CharacterDanceAnimator::DANCE_COUNT);
    if (CharacterDanceAnimator* animator = Animation.Get()) {
        animator->SetInteger("Dance_Id", fixedDance >= 0 ? fixedDance : dance);
    }
    GetTransform().Rotate({0, static_cast<float>(Engine::Random::Range(-8, 8)), 0});
    if (!SkinMeshes.empty()) {
        const int pick = Engine::Random::Range(0, static_cast<int>(SkinMeshes.size()));
        if (Engine::MeshFilter* skin = Skin.Get()) {
            skin->SetMesh(SkinMeshes[static_cast<size_t>(pick)]);
        }
    }
    for (const auto& part : RagdollParts) {
        if (Engine::Rigidbody* body = part.Get()) {
            SetBoneCollisions(*body, false);
        }
    }
}

void CharacterColissionController::OnContactEnter(const Engine::ContactInfo& info) {
    if (isRagdoll_ || !info.other || info.other->GetSceneObject().Tag() == Track::Content::TrackTags::ROAD) {
        return;
    }
    if (info.impulse > KNOCK_IMPULSE) {
        SwitchToRagdoll();
        if (info.otherBody) {
            const glm::vec3 push = info.otherBody->Velocity() * KNOCK_CARRY;
            for (const auto& part : RagdollParts) {
                if (Engine::Rigidbody* body = part.Get()) {
                    body->SetVelocity(push);
                }
            }
        }
    }
}

void CharacterColissionController::SwitchToRagdoll() {
    if (isRagdoll_) {
        return;
    }
    isRagdoll_ = true;
    if (CharacterDanceAnimator* animator = Animation.Get()) {
        animator->SetEnabled(false);
    }
    if (auto* own = GetComponent<Engine::Rigidbody>()) {
        GetScene().Destroy(*own);
    }
    if (auto* box = GetComponent<Engine::BoxCollider>()) {
        box->SetEnabled(false);
    }
    for (const auto& part : RagdollParts) {
        if (Engine::Rigidbody* body = part.Get()) {
            body->SetKinematic(false);
            SetBoneCollisions(*body, true);
        }
    }
}

}  // namespace GamePlay::TrackObjects
