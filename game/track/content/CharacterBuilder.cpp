/*
 * Assembles a dancer out of boxes, driven by the animator's layout table and by a hash of the
 * seed. Build fits out the root first, then creates a rig under it and walks the bones in index
 * order: AddBone gives each its mesh, colour and body, and Join ties it to a parent made earlier
 * in the same walk. The animator and the collision controller are created before the walk because
 * it fills their bone lists. The one hash value picks the colours and the dance phase, so a seed
 * gives the same figure each time.
 */
#include "game/track/content/CharacterBuilder.h"

#include <array>
#include <cstdint>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Hash.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/Primitives.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Joint.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Rigidbody.h"
#include "game/track/content/TrackLayers.h"
#include "game/track/content/TrackMaterials.h"
#include "game/track/objects/BlobShadow.h"
#include "game/track/objects/CharacterColissionController.h"
#include "game/track/objects/CharacterDanceAnimator.h"

namespace GamePlay::Track::Content {
namespace {

using Animator = TrackObjects::CharacterDanceAnimator;
using Engine::SceneObject;

// Both tables are indexed by bone, in the order of Animator::Layout(), so a reordered bone must
// move in all three.
constexpr std::array<float, Animator::BONE_COUNT> MASSES{3.0f, 4.0f, 1.5f, 1.0f, 1.0f, 2.0f, 2.0f};
// Read by Join alone, so the entry of a bone without a parent has no effect.
constexpr std::array<float, Animator::BONE_COUNT> SWINGS{0.0f, 30.0f, 40.0f, 100.0f, 100.0f, 60.0f, 60.0f};

const std::array<glm::vec4, 6> SHIRTS{{{0.98f, 0.35f, 0.45f, 1},
                                       {0.25f, 0.65f, 1.0f, 1},
                                       {1.0f, 0.8f, 0.2f, 1},
                                       {0.45f, 0.85f, 0.4f, 1},
                                       {0.7f, 0.45f, 0.95f, 1},
                                       {1.0f, 0.55f, 0.2f, 1}}};
const std::array<glm::vec4, 3> TROUSERS{
    {{0.2f, 0.25f, 0.45f, 1}, {0.25f, 0.25f, 0.28f, 1}, {0.9f, 0.9f, 0.92f, 1}}};
const std::array<glm::vec4, 3> SKINS{
    {{1.0f, 0.82f, 0.66f, 1}, {0.8f, 0.58f, 0.42f, 1}, {0.52f, 0.36f, 0.26f, 1}}};

// The torso and its two alternatives: straight, broad-shouldered and flared like a dress.
std::shared_ptr<Engine::MeshData> Torso(float topWidth, float bottomWidth, const glm::vec3& size) {
    // Vertices above the box's local y = 0 are scaled by topWidth and the others by bottomWidth:
    // 1.25 and 0.8 widen the shoulders by a quarter and narrow the hem by a fifth. The sides then
    // slant, hence the new normals.
    auto mesh = std::make_shared<Engine::MeshData>(Engine::Primitives::Box(size));
    for (glm::vec3& p : mesh->positions) {
        p.x *= p.y > 0 ? topWidth : bottomWidth;
    }
    mesh->RecalculateNormals();
    return mesh;
}

glm::vec4 BoneColour(int bone, uint32_t look) {
    // The divisions keep the three picks from moving together: look % 6 alone would already fix
    // look % 3, tying each shirt to one pair of trousers. For look = 100 the indices are 4, then
    // 14 % 3 = 2, then 3 % 3 = 0.
    const glm::vec4 shirt = SHIRTS[look % SHIRTS.size()];
    const glm::vec4 trousers = TROUSERS[(look / 7) % TROUSERS.size()];
    const glm::vec4 skin = SKINS[(look / 31) % SKINS.size()];
    switch (bone) {
        case Animator::Head:
        case Animator::ArmLeft:
        case Animator::ArmRight:
            return skin;
        case Animator::Chest:
            return shirt;
        default:
            return trousers;
    }
}

SceneObject& AddBone(SceneObject& rig, int index, uint32_t look) {
    const Animator::BoneLayout& layout = Animator::Layout()[index];
    SceneObject& bone = rig.GetScene().CreateObject("Bone", &rig);
    bone.SetLayer(TrackLayers::CHARACTER);
    bone.GetTransform().SetLocalPosition(layout.centre);
    auto mesh = index == Animator::Chest
                    ? Torso(1, 1, layout.size)
                    : std::make_shared<Engine::MeshData>(Engine::Primitives::Box(layout.size));
    bone.AddComponent<Engine::MeshFilter>().SetMesh(std::move(mesh));
    auto& renderer = bone.AddComponent<Engine::MeshRenderer>();
    renderer.material = TrackMaterials::Get(TrackMaterials::CHARACTER);
    renderer.colorOverride = BoneColour(index, look);
    bone.AddComponent<Engine::BoxCollider>().SetSize(layout.size);
    auto& body = bone.AddComponent<Engine::Rigidbody>();
    body.mass = MASSES[index];
    body.drag = 0.1f;
    body.angularDrag = 0.6f;
    body.SetKinematic(true);
    return bone;
}

void Join(SceneObject& child, SceneObject& parent, int index) {
    const Animator::BoneLayout& layout = Animator::Layout()[index];
    auto& joint = child.AddComponent<Engine::Joint>();
    joint.connectedBody = parent.GetComponent<Engine::Rigidbody>();
    // The bone's origin is its centre, so the pivot is expressed relative to that. With a centre
    // at y = 1.0 and a pivot at y = 1.4, the anchor is 0.4 up and the axis points 0.4 down, along
    // the limb.
    joint.anchor = layout.pivot - layout.centre;
    joint.axis = layout.centre - layout.pivot;
    joint.swingLimit = SWINGS[index];
    joint.twistLimit = 25.0f;
}

}  // namespace

void CharacterBuilder::Build(SceneObject& root, int fixedDance, int seed) {
    const uint32_t look = Engine::Hash::Mix(static_cast<uint32_t>(seed));
    root.SetLayer(TrackLayers::CHARACTER);
    auto& ownBody = root.AddComponent<Engine::Rigidbody>();
    ownBody.SetKinematic(true);
    auto& box = root.AddComponent<Engine::BoxCollider>();
    box.SetSize(glm::vec3(0.9f, 2.2f, 0.6f) * Animator::FIGURE_SCALE);
    // Half the height of 2.2, under the same scale, so the box stands on the root's origin.
    box.SetCenter(glm::vec3(0, 1.1f, 0) * Animator::FIGURE_SCALE);
    auto& shadow = root.AddComponent<TrackObjects::BlobShadow>();
    shadow.size = glm::vec2(1.3f, 1.0f) * Animator::FIGURE_SCALE;
    shadow.groundMask = TrackLayers::RoadMask();

    SceneObject& rig = root.GetScene().CreateObject("Rig", &root);
    auto& animator = rig.AddComponent<Animator>();
    // The last three decimal digits of the hash become a phase from 0 to 0.999, so 2345 gives
    // 0.345.
    animator.phase = static_cast<float>(look % 1000) * 0.001f;
    auto& controller = root.AddComponent<TrackObjects::CharacterColissionController>();
    std::array<SceneObject*, Animator::BONE_COUNT> bones{};
    for (int i = 0; i < Animator::BONE_COUNT; ++i) {
        bones[i] = &AddBone(rig, i, look);
        animator.Bones[i] = bones[i];
        controller.RagdollParts.push_back(bones[i]->GetComponent<Engine::Rigidbody>());
        const int parent = Animator::Layout()[i].parent;
        if (parent >= 0) {
            // The parent's slot is filled only if its index is lower than the child's, so the
            // layout must list parents first; Join also needs the body AddBone gave it.
            Join(*bones[i], *bones[parent], i);
        }
    }
    const glm::vec3 chest = Animator::Layout()[Animator::Chest].size;
    controller.Skin = bones[Animator::Chest]->GetComponent<Engine::MeshFilter>();
    // The first mesh has the shape the chest already wears; all three share the chest's layout
    // size, which its collider keeps too.
    controller.SkinMeshes = {Torso(1, 1, chest), Torso(1.25f, 0.8f, chest), Torso(0.85f, 1.35f, chest)};
    controller.Animation = &animator;
    controller.fixedDance = fixedDance;
}

}  // namespace GamePlay::Track::Content
