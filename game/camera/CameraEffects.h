#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace GamePlay::Camera {

class FxController;

/// Sits on the main camera and lays the race's sense of speed over what the camera rig shows: a lens a
/// few degrees wider for a moment, a short shake, speed lines and a soft flash around the screen edges.
/// Each is small, and all fade out within FADE_TIME while the finish runs in slow motion or the game is
/// paused; what is asked for meanwhile is dropped. The shake only turns the camera, it never moves it,
/// so it cannot push the lens into anything. Envelopes run on real time. It only writes the view, so a
/// race plays the same with or without it; nothing is laid over a scene that is not drawn.
class CameraEffects : public Engine::Component {
public:
    /// Degrees a full kick adds to the lens, and real seconds it takes to widen and to come back.
    static constexpr float FOV_KICK = 6.0f;
    static constexpr float KICK_RISE = 0.12f;
    static constexpr float KICK_FALL = 1.1f;
    /// Largest turn of a full shake about each axis, degrees, and real seconds it rings for.
    static constexpr float SHAKE_ANGLE = 0.45f;
    static constexpr float SHAKE_TIME = 0.4f;
    /// Real seconds of the flash: up, then down.
    static constexpr float FLASH_RISE = 0.06f;
    static constexpr float FLASH_FALL = 0.4f;
    /// Real seconds in which the speed lines cover most of the way to a new amount.
    static constexpr float SPEED_LINES_LAG = 0.25f;
    /// Real seconds in which everything fades out when slow motion or a pause begins, and back in after.
    static constexpr float FADE_TIME = 0.15f;

    /// Scene-configured: whose slow motion turns the effects off.
    Engine::Handle<FxController> Fx;

    /// Widens the lens by `strength` (0..1) of FOV_KICK, fast, then eases back; a kick under way rises
    /// from where it is.
    void KickFieldOfView(float strength);
    /// Shakes the view with `strength` (0..1) of SHAKE_ANGLE, dying out over SHAKE_TIME; a weaker shake
    /// does not cut a stronger one short.
    void Shake(float strength);
    void Flash();
    /// The speed lines' amount (0..1) to move towards.
    void SetSpeedLines(float amount);

    /// False while the finish runs in slow motion or the game is paused.
    bool IsOn() const;
    /// What is laid over the view now: degrees of extra lens, the shake's turn in degrees (pitch, yaw,
    /// roll), and the overlay's amounts.
    float FieldOfViewKick() const { return fade_ * kick_.level; }
    glm::vec3 ShakeAngles() const { return fade_ * shakeAngles_; }
    float SpeedLines() const { return fade_ * speedLines_; }
    float FlashAmount() const { return fade_ * flash_.level; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    /// A rise to a peak and a fall back to 0, `time` real seconds after it began.
    struct Envelope {
        float from = 0.0f;
        float peak = 0.0f;
        float time = 0.0f;
        float level = 0.0f;
        bool IsRunning() const { return peak > 0.0f; }
        void Start(float height);
        void Advance(float dt, float rise, float fall);
    };

    void Advance(float dt);
    void AdvanceShake(float dt);
    void Apply();

    Envelope kick_;
    Envelope flash_;
    float shakeStrength_ = 0.0f;
    float shakeTime_ = 0.0f;
    glm::vec3 shakeAngles_{0.0f};
    float speedLinesTarget_ = 0.0f;
    float speedLines_ = 0.0f;
    float fade_ = 1.0f;
};

}  // namespace GamePlay::Camera
