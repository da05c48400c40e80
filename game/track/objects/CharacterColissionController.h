#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/mesh/MeshData.h"

namespace Engine {
class BoxCollider;
class MeshFilter;
class Rigidbody;
}  // namespace Engine

namespace GamePlay::TrackObjects {

class CharacterDanceAnimator;

/// A roadside dancer that falls over as a rag doll when something other than the road hits it. The
/// character's root has its own kinematic body and box; the rag-doll bones are bodies of their own,
/// joined to each other, that take no part in collisions until the switch. Its dance, turn and outfit
/// are drawn at creation from a sequence of its own, never from the game's random generator.
class CharacterColissionController : public Engine::Component {
public:
    /// Impulse (N·s) a hit needs to knock the character over.
    static constexpr float KNOCK_IMPULSE = 0.0075f;
    /// Share of the hitting body's velocity the bones start with.
    static constexpr float KNOCK_CARRY = 0.6f;

    std::vector<Engine::Handle<Engine::Rigidbody>> RagdollParts;
    /// The body's mesh, and the alternatives one of which it may take at creation.
    Engine::Handle<Engine::MeshFilter> Skin;
    std::vector<std::shared_ptr<Engine::MeshData>> SkinMeshes;
    Engine::Handle<CharacterDanceAnimator> Animation;
    /// A template may pin its dance (0..2); -1 draws one at creation.
    int fixedDance = -1;

    void Awake() override;
    void OnContactEnter(const Engine::ContactInfo& info) override;
    void SwitchToRagdoll();

    bool IsRagdoll() const { return isRagdoll_; }

private:
    bool isRagdoll_ = false;
};

}  // namespace GamePlay::TrackObjects
