#pragma once

#include <array>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::TrackObjects {

/// Dances a low-poly figure by turning its bones each frame: three dances chosen by the integer
/// parameter "Dance_Id". The bones are sibling objects under one rig object; each is placed from its
/// parent's pose, so the figure keeps together however the dance bends it.
class CharacterDanceAnimator : public Engine::Component {
public:
    enum Bone { Hips, Chest, Head, ArmLeft, ArmRight, LegLeft, LegRight, BONE_COUNT };
    static constexpr int DANCE_COUNT = 3;
    /// The figure is modelled 2.2 high and shown this much larger, to read from the race camera.
    static constexpr float FIGURE_SCALE = 1.4f;

    /// A bone at rest, in the rig's space (y up, the figure facing +z, feet at y = 0): its centre, the
    /// size of its block, the point it turns about and the bone it hangs from (-1 for the hips).
    struct BoneLayout {
        glm::vec3 centre;
        glm::vec3 size;
        glm::vec3 pivot;
        int parent;
    };
    static const std::array<BoneLayout, BONE_COUNT>& Layout();

    std::array<Engine::Handle<Engine::SceneObject>, BONE_COUNT> Bones;
    /// 0..2; other values dance dance 0.
    int Dance_Id = 0;
    /// Seconds added to the clock, so neighbours do not move in lockstep.
    float phase = 0;

    /// Sets a named integer parameter; "Dance_Id" is the one this animator knows.
    void SetInteger(const std::string& name, int value);
    /// Moves the bones only while someone can see them: frames are drawn and the player's car is within
    /// DANCE_DISTANCE. Every moved bone is a kinematic body the physics must follow.
    void Update() override;
    static constexpr float DANCE_DISTANCE = 150.0f;

    /// The turn of every bone against its parent, and the hips' lift, at `t` seconds into dance `dance`.
    struct Pose {
        Pose() { turns.fill(glm::quat(1, 0, 0, 0)); }
        glm::vec3 hipsOffset{0.0f};
        std::array<glm::quat, BONE_COUNT> turns;
    };
    static Pose DancePose(int dance, float t);

private:
    bool InSight() const;
    void Apply(const Pose& pose);
};

}  // namespace GamePlay::TrackObjects
