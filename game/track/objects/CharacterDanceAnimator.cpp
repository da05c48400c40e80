/*
 * Works out a dance pose from the clock and writes it to a figure's bones. Update skips figures
 * out of sight, gets the pose for the current time from DancePose and hands it to Apply, which
 * places the bones from the hips outwards using Layout. The pose depends on the dance and the time
 * alone, so a skipped figure needs no catching up when it is seen again.
 */
#include "game/track/objects/CharacterDanceAnimator.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/track/TrackManager.h"

namespace GamePlay::TrackObjects {
namespace {

constexpr float TWO_PI = 6.2831853f;

glm::quat Turn(float xDegrees, float yDegrees, float zDegrees) {
    return glm::quat(glm::radians(glm::vec3(xDegrees, yDegrees, zDegrees)));
}

using Pose = CharacterDanceAnimator::Pose;
using B = CharacterDanceAnimator::Bone;

// Arms up and waving, a bounce on every beat.
Pose Wave(float t) {
    Pose p;
    const float beat = std::sin(TWO_PI * 2.0f * t);
    // The absolute value doubles the rate: a one-hertz sine gives two bounces a second, in time
    // with the two-hertz beat. At t = 0.25 the hips are at their highest, 0.08, while beat passes
    // through zero.
    p.hipsOffset.y = 0.08f * std::abs(std::sin(TWO_PI * t));
    p.turns[B::Chest] = Turn(0, 0, 6.0f * std::sin(TWO_PI * t));
    p.turns[B::Head] = Turn(10.0f * beat, 0, 0);
    // Both arms subtract the same swing, so they wave to the same side together: at beat = 1 they
    // stand at -170 and 130 degrees.
    p.turns[B::ArmLeft] = Turn(0, 0, -150.0f - 20.0f * beat);
    p.turns[B::ArmRight] = Turn(0, 0, 150.0f - 20.0f * beat);
    return p;
}

// Side steps with swinging hips and arms.
Pose Sway(float t) {
    Pose p;
    const float step = std::sin(TWO_PI * t);
    p.hipsOffset.x = 0.15f * step;
    p.turns[B::Hips] = Turn(0, 12.0f * step, 8.0f * step);
    // Turns add up along the parents, so the chest has to undo the hips' turn first: at step = 1,
    // 12 - 18 leaves it about 6 degrees the other way.
    p.turns[B::Chest] = Turn(0, -18.0f * step, -6.0f * step);
    p.turns[B::Head] = Turn(0, 15.0f * step, 0);
    p.turns[B::ArmLeft] = Turn(45.0f * step, 0, -25.0f);
    p.turns[B::ArmRight] = Turn(-45.0f * step, 0, 25.0f);
    // The clamps move one leg at a time: step = 0.5 turns the left leg by -10 degrees and leaves
    // the right one at 0, and step = -0.5 does the reverse.
    p.turns[B::LegLeft] = Turn(-20.0f * std::max(step, 0.0f), 0, -8.0f);
    p.turns[B::LegRight] = Turn(20.0f * std::min(step, 0.0f), 0, 8.0f);
    return p;
}

// Hops with fists pumping over the head.
Pose Hop(float t) {
    Pose p;
    // Three hops a second, with one full pump of the arms to each hop.
    const float hop = std::abs(std::sin(TWO_PI * 1.5f * t));
    const float pump = std::sin(TWO_PI * 3.0f * t);
    p.hipsOffset.y = 0.3f * hop;
    p.turns[B::Chest] = Turn(-8.0f * hop, 0, 0);
    // The signs are mirrored, so the arms rise and fall together, between 60 and 160 degrees from
    // hanging.
    p.turns[B::ArmLeft] = Turn(0, 0, -110.0f - 50.0f * pump);
    p.turns[B::ArmRight] = Turn(0, 0, 110.0f + 50.0f * pump);
    p.turns[B::LegLeft] = Turn(25.0f * hop, 0, -10.0f);
    p.turns[B::LegRight] = Turn(25.0f * hop, 0, 10.0f);
    return p;
}

}  // namespace

const std::array<CharacterDanceAnimator::BoneLayout, CharacterDanceAnimator::BONE_COUNT>&
CharacterDanceAnimator::Layout() {
    static const std::array<BoneLayout, BONE_COUNT> layout = [] {
        // Rows follow the order of the Bone enum, because Apply uses one index for the layout, the
        // turns and the Bones handles.
        std::array<BoneLayout, BONE_COUNT> bones{{
            {{0, 1.0f, 0}, {0.5f, 0.3f, 0.3f}, {0, 1.0f, 0}, -1},
            {{0, 1.45f, 0}, {0.6f, 0.6f, 0.34f}, {0, 1.15f, 0}, Hips},
            {{0, 2.0f, 0}, {0.4f, 0.4f, 0.4f}, {0, 1.78f, 0}, Chest},
            {{-0.42f, 1.42f, 0}, {0.16f, 0.62f, 0.16f}, {-0.40f, 1.70f, 0}, Chest},
            {{0.42f, 1.42f, 0}, {0.16f, 0.62f, 0.16f}, {0.40f, 1.70f, 0}, Chest},
            {{-0.14f, 0.45f, 0}, {0.2f, 0.86f, 0.2f}, {-0.14f, 0.88f, 0}, Hips},
            {{0.14f, 0.45f, 0}, {0.2f, 0.86f, 0.2f}, {0.14f, 0.88f, 0}, Hips},
        }};
        // Scaled once here, so readers of the layout must not scale again. The top of the head,
        // 2.0 + 0.2 = 2.2, ends up at 3.08.
        for (BoneLayout& bone : bones) {
            bone.centre *= FIGURE_SCALE;
            bone.size *= FIGURE_SCALE;
            bone.pivot *= FIGURE_SCALE;
        }
        return bones;
    }();
    return layout;
}

void CharacterDanceAnimator::SetInteger(const std::string& name, int value) {
    if (name == "Dance_Id") {
        Dance_Id = value;
    }
}

CharacterDanceAnimator::Pose CharacterDanceAnimator::DancePose(int dance, float t) {
    switch (dance) {
        case 1:
            return Sway(t);
        case 2:
            return Hop(t);
        default:
            return Wave(t);
    }
}

void CharacterDanceAnimator::Update() {
    if (!InSight()) {
        return;
    }
    Pose pose = DancePose(Dance_Id, Engine::Time::time() + phase);
    // The dances give the offset in unscaled units while the layout is already scaled; a bounce of
    // 0.08 becomes 0.112.
    pose.hipsOffset *= FIGURE_SCALE;
    Apply(pose);
}

bool CharacterDanceAnimator::InSight() const {
    if (!GetScene().IsDrawn()) {
        return false;
    }
    const Track::TrackManager* track = Track::TrackManager::Owning(GetSceneObject());
    const Engine::SceneObject* car = track ? track->PlayerCar.Get() : nullptr;
    // With no track or no car there is no distance to judge by, so the figure keeps dancing.
    if (!car) {
        return true;
    }
    const glm::vec3 d = car->GetTransform().Position() - GetTransform().Position();
    return glm::dot(d, d) <= DANCE_DISTANCE * DANCE_DISTANCE;
}

void CharacterDanceAnimator::Apply(const Pose& pose) {
    // Parents come before their children in the layout, so one pass places every bone.
    std::array<glm::vec3, BONE_COUNT> positions;
    std::array<glm::quat, BONE_COUNT> rotations;
    const auto& layout = Layout();
    for (int i = 0; i < BONE_COUNT; ++i) {
        const BoneLayout& bone = layout[i];
        // Only the hips use this pivot as it stands; the other bones get the offset through their
        // parent's position.
        glm::vec3 pivot = bone.pivot + pose.hipsOffset;
        glm::quat parentRotation(1, 0, 0, 0);
        if (bone.parent >= 0) {
            const BoneLayout& parent = layout[bone.parent];
            parentRotation = rotations[bone.parent];
            // Positions hold bone centres, so the joint is measured from the parent's centre and
            // turned with the parent.
            pivot = positions[bone.parent] + parentRotation * (bone.pivot - parent.centre);
        }
        rotations[i] = parentRotation * pose.turns[i];
        // The block swings about its joint, not its centre. Unscaled, the left arm's centre lies
        // 0.28 below its joint; a half turn about z puts it 0.28 above.
        positions[i] = pivot + rotations[i] * (bone.centre - bone.pivot);
        // A bone without an object is still worked out above, since its children are placed from
        // it.
        if (Engine::SceneObject* object = Bones[i].Get()) {
            object->GetTransform().SetLocalPosition(positions[i]);
            object->GetTransform().SetLocalRotation(rotations[i]);
        }
    }
}

}  // namespace GamePlay::TrackObjects
