/*
 * Gives a dancer its own look on Awake and turns it into loose bodies on the first hard enough
 * hit. Awake draws a dance, a turn and a mesh, then switches the bone boxes off so they stay out
 * of the root's contacts. OnContactEnter filters the contacts and calls SwitchToRagdoll, which
 * removes the root body and frees the bones; isRagdoll_ makes that switch one-way.
 */
#include "game/track/objects/CharacterColissionController.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Hash.h"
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

// Draws for the dancers' looks come from their own sequence: decoration must never shift the game's
// random draws, which steer the opponents. The sequence is still repeatable, run after run.
class LookDraws {
public:
    explicit LookDraws(const glm::vec3& position) {
        static uint32_t created = 0;
        // The counter rises with each dancer, so two at the same spot still feed different values
        // to the hash. Positions count in tenths of a unit: x = 1.26 and x = 1.34 both round to
        // 13. The constant added to z keeps equal x and z from cancelling out in the XOR.
        state_ = Engine::Hash::Mix(
            ++created * 2654435761U ^ Engine::Hash::Mix(static_cast<uint32_t>(std::lround(position.x * 10))) ^
            Engine::Hash::Mix(static_cast<uint32_t>(std::lround(position.z * 10)) + 0x9e3779b9U));
    }
    /// An int in [min, max), like the game's integer ranges.
    int Range(int min, int max) {
        state_ = Engine::Hash::Mix(state_ + 0x9e3779b9U);
        // The upper bound is left out: Range(-8, 8) gives -8 to 7. An empty range returns min,
        // though the state has still moved on.
        return max > min ? min + static_cast<int>(state_ % static_cast<uint32_t>(max - min)) : min;
    }

private:
    uint32_t state_;
};

// The collider of a bone is on the bone's own object.
void SetBoneCollisions(Engine::Rigidbody& part, bool on) {
    if (auto* box = part.GetComponent<Engine::BoxCollider>()) {
        box->SetEnabled(on);
    }
}

}  // namespace

void CharacterColissionController::Awake() {
    LookDraws draws(GetTransform().Position());
    // Drawn even when fixedDance overrides it, so pinning a dance does not change the turn and
    // mesh drawn after it.
    const int dance = draws.Range(0, CharacterDanceAnimator::DANCE_COUNT);
    if (CharacterDanceAnimator* animator = Animation.Get()) {
        animator->SetInteger("Dance_Id", fixedDance >= 0 ? fixedDance : dance);
    }
    GetTransform().Rotate({0, static_cast<float>(draws.Range(-8, 8)), 0});
    if (!SkinMeshes.empty()) {
        const int pick = draws.Range(0, static_cast<int>(SkinMeshes.size()));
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
            // The switch has already made the bones dynamic, so they can carry this velocity on. A
            // body moving at 20 starts each bone at 12; a hit without a body just lets them drop.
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
    // The animator would otherwise go on writing bone poses every frame, against the physics.
    if (CharacterDanceAnimator* animator = Animation.Get()) {
        animator->SetEnabled(false);
    }
    if (auto* own = GetComponent<Engine::Rigidbody>()) {
        GetScene().Destroy(*own);
    }
    // The freed bones start inside this box and would collide with it if it stayed on.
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
