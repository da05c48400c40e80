#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {
class MeshRenderer;
class SceneObject;
}  // namespace Engine

namespace GamePlay::Camera {

/// Sits on the main camera and keeps the followed car in sight: whatever a ray from the car (its
/// middle, ends and sides) to the camera, or to a point around the camera's lens, passes through fades
/// to see-through, and fades back
/// once it is out of the way. That includes an object the camera itself sits in, so the inside of an
/// object is never drawn solid. It only reads physics and writes colour overrides, so a race plays the
/// same with or without it. It also tells the renderer what it keeps in sight, so drift smoke thins out
/// on the line to the car.
class OccluderFader : public Engine::Component {
public:
    /// Alpha of a faded renderer, a share of its own alpha.
    static constexpr float FADED_ALPHA = 0.22f;
    /// Seconds of real time a full fade takes either way.
    static constexpr float FADE_TIME = 0.15f;
    /// Half the side of the square around the lens that the rays also reach, world units: wide enough
    /// that a beam crossing a top corner of the screen is caught.
    static constexpr float LENS_REACH = 1.6f;
    /// Height above the followed object's origin the rays start from.
    static constexpr float TARGET_LIFT = 1.0f;
    /// Where on the followed car the rays also start: its ends and sides, this high above its origin.
    static constexpr float BODY_LOW = 0.4f;
    static constexpr float BODY_HALF_LENGTH = 2.0f;
    static constexpr float BODY_HALF_WIDTH = 0.95f;

    /// The object kept in sight (the player's car); nothing fades without one.
    Engine::Handle<Engine::SceneObject> target;

    void LateUpdate() override;

    /// How far a renderer is faded: 1 untouched, FADED_ALPHA fully faded.
    float FadeOf(const Engine::MeshRenderer& renderer) const;

private:
    struct Faded {
        Engine::Handle<Engine::MeshRenderer> renderer;
        /// The override the renderer had before the fade (what it gets back).
        std::optional<glm::vec4> original;
        /// What the fade last wrote, to notice when someone else changes the colour.
        glm::vec4 written{1.0f};
        float fade = 1.0f;
        bool wanted = false;
    };

    /// Fills occluders_ with the objects whose renderers stand between the target and the lens at `eye`
    /// looking along the given axes, nearest first per ray, without repeats.
    void FindOccluders(const glm::vec3& eye, const glm::vec3& right, const glm::vec3& up);
    /// With `overGround`, the ray only skims the lens's reach: ground it crosses from above is what the
    /// view looks down on, not something in the way.
    void CastFrom(const glm::vec3& from, const glm::vec3& to, bool overGround,
                  std::vector<Engine::SceneObject*>& out) const;
    Engine::SceneObject* OwnerOf(Engine::SceneObject& hit) const;
    void Want(Engine::SceneObject& occluder);
    void Step(float dt);

    std::vector<Faded> faded_;
    // Kept between frames so a drawn frame reuses their storage.
    std::vector<Engine::SceneObject*> occluders_;
    std::vector<Engine::MeshRenderer*> renderers_;
};

}  // namespace GamePlay::Camera
