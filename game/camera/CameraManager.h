#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class CameraBrain;
class FollowOffsetBody;
class SceneObject;
class Transform;
class VirtualCamera;
}  // namespace Engine

namespace GamePlay::Camera {

class CameraEffects;

/// Decides what the player sees in each phase of a race. It never moves the main camera itself: it
/// places the virtual cameras, sets their priorities, lenses and damping, and sets the brain's default
/// blend just before each switch, so the switch uses that blend. Reached as Managers::Cam().
class CameraManager : public Engine::Component {
public:
    /// Idle and live priorities; higher wins.
    static constexpr int START_IDLE = 1, START_LIVE = 10;
    static constexpr int RACE_IDLE = 5, RACE_LIVE = 10;
    static constexpr int DEAD_IDLE = 4, DEAD_LIVE = 11;
    static constexpr int RESPAWN_IDLE = 3, RESPAWN_LIVE = 15;
    static constexpr int FINISH_IDLE = 2, FINISH_LIVE = 12;
    static constexpr int FINISH_LANDING_LIVE = 15;
    static constexpr int RESULT_IDLE = 1, RESULT_LIVE = 20;
    /// Field of view of the finish boost camera at no boost, degrees.
    static constexpr float FINISH_FOV = 75.0f;
    static constexpr int FINISH_PATH_POINTS = 10;

    /// Video-capture framing: each new race sets a fixed high race-camera offset and lens.
    bool isTestingVideo = false;
    /// Scene-configured: the main camera's brain and the nine virtual cameras.
    Engine::Handle<Engine::CameraBrain> CamBrain;
    Engine::Handle<Engine::VirtualCamera> StartVcam;
    Engine::Handle<Engine::VirtualCamera> DeadVcam;
    Engine::Handle<Engine::VirtualCamera> RaceVcam_Top;
    Engine::Handle<Engine::VirtualCamera> RaceVcam_3rd;
    Engine::Handle<Engine::VirtualCamera> Finish_360Vcam;
    Engine::Handle<Engine::VirtualCamera> FinishLandingVcam;
    Engine::Handle<Engine::VirtualCamera> FinishVcam;
    Engine::Handle<Engine::VirtualCamera> ResultVcam;
    Engine::Handle<Engine::VirtualCamera> RespawnVcam;
    /// The race camera in use: RaceVcam_Top or RaceVcam_3rd (see SetRaceCam).
    Engine::Handle<Engine::VirtualCamera> RaceVcam;
    /// Working copy of the brain's default blend.
    Engine::CameraBlend CamBlend;
    /// The follow-offset body of RaceVcam.
    Engine::Handle<Engine::FollowOffsetBody> RaceCamTransposer;
    /// Scene-configured: what the race lays over the main camera's view (lens kick, shake, overlay).
    Engine::Handle<CameraEffects> Effects;
    /// Offset of the start camera from its follow target, world units.
    glm::vec3 startCamOffset{0.0f, 4.6f, -12.0f};

    /// The main camera's transform (labels and messages turn to it); null without a main camera.
    Engine::Transform* MainCamTransform() const;

    void Awake() override;

    /// Picks the race camera for the camera-view experiment flag and switches the other one off.
    void SetRaceCam();
    /// Sets the blend of the next switch; seconds of game time unless `ignoreTimeScale`.
    void SetBlendTime(float sec, bool ignoreTimeScale, Engine::BlendStyle blendStyle);
    /// Race damping when `startRace`, rigid (no damping) otherwise.
    void SetupRaceCamTransposer(bool startRace);
    /// The same after `delay` seconds of game time.
    Engine::Routine SetupRaceCamTransposer(bool startRace, float delay);

    /// A new race: cut to the start camera and put every camera back to its idle priority.
    void ToStartVCAM();
    /// Blend to the race camera over `duration` seconds (race start, end of a respawn).
    void ToRaceVCAM(float duration);
    /// A race restarted from a checkpoint: the race camera at once, its damping 0.2 s later.
    void ToRaceCam_AfterRespawn();
    /// The car fell: rise 8 units above the race camera, still watching the car, over `time` seconds.
    void ToDeadVCAM(float time);
    /// High view of the checkpoint the car is brought back to.
    void ToRespawnVCAM(const glm::vec3& checkpointPos);
    /// Instant respawn view at the race camera's offset from the car.
    void ToRespawnVCAM();
    /// Jump finish: the boost-run camera.
    void ToFinishVCAM();
    /// Each physics step of the finish boost: widens the boost camera's lens towards (scale + 1) x 75.
    void SetFinishFOV(float scale);
    /// Jump finish: the car touched the landing road.
    void ToFinishLandingVCAM();
    /// Platform finish: orbit around where the car is heading, then the result view over the pins.
    void ToFinishVCAM(const glm::vec3& bowlingPinsPos, const glm::vec3& carTargetPos);
    /// Ten points of a rising three-quarter ellipse around `centerPos` (the orbit of the platform finish).
    static std::array<glm::vec3, FINISH_PATH_POINTS> GetFinishCamPath(const glm::vec3& centerPos);
    /// End of the platform-finish orbit.
    void ToResultVCAM();
    /// Jump finish: the car came to rest at `pos`.
    void ToResultVCAM(const glm::vec3& pos);

private:
    void SetPriority(const Engine::Handle<Engine::VirtualCamera>& camera, int priority);
    static void SetCameraActive(const Engine::Handle<Engine::VirtualCamera>& camera, bool active);

    Engine::Handle<Engine::SceneObject> mainCamObject_;
    Engine::TweenHandle orbit_;
};

}  // namespace GamePlay::Camera
