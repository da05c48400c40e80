#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Rigidbody;
}

namespace GamePlay {
class PositionController;
}
namespace GamePlay::Track {
class TrackManager;
}
namespace GamePlay::TrackObjects {
class FinishBoostRamp;
}

namespace GamePlay::Cars {

class CarFxController;
class CarSkinController;
class FeverModeController;

/// The arcade driving model shared by the player's and the opponents' cars. The rigid body is
/// integrated by physics, but every step the car overrides its horizontal velocity (|v| = speed²) and
/// its yaw, which lags behind the velocity heading and overshoots it: that lag is the drift.
/// Angles in degrees; yaw 0 along +z, growing toward +x.
class CarController : public Engine::Component {
public:
    bool isTestVideo = false;
    bool isPlayer = true;
    /// Layers the ground ray counts as road.
    uint32_t RoadLayer = 0;

    /// What the driver (the finger, the autopilot or an opponent's driver) asks for; the car only
    /// reads it. `steeringAmount` in -1..1 is the steering control's angle negated.
    struct Controls {
        float steeringAmount = 0;
        bool isSteeringRelease = false;
    } input;
    /// Air time: since when and from what height, and the roll it keeps when it left spinning.
    struct Flight {
        bool isFlying = false;
        float startFlyingTime = 0;
        float startFlyingY = 0;
        float zSign = 1;
        bool isTwist = false;
    } flight;
    /// The finish: where it is, and the jump finish's boost, lanes, landing and result.
    struct FinishRun {
        glm::vec3 finishPos{0};
        float finishBoostScale = 0;
        float finishTotalBoostScale = 0;
        float finishTargetDriftAngle = 0;
        bool isFinishBoost = false;
        bool isFinishLanded = false;
        Engine::Handle<Engine::SceneObject> CurrentFinishBonusBlock;
        /// The boost lanes of the jump finish the car entered.
        Engine::Handle<TrackObjects::FinishBoostRamp> FinishBoost;
        /// Where the result view of the jump finish looks: the finish's x, the car's height and the
        /// nearer of the car and its score block along z. Set when the car comes to rest.
        glm::vec3 finishResultPos{0};
    } finish;

    /// Tuning and driving state.
    float accelerationPower = 0.05f;
    float steeringPower = 15.0f;
    float maxCarSpeed = 5.2f;
    float speedLimit = 5.1f;
    float maxSpeedBoost = 0.8f;
    float gravityPower = 500.0f;
    float raceSpeedScale = 1.0f;
    /// Scalar speed: the horizontal velocity is speed² units per second.
    float speed = 0;
    float movingAngle = 0;
    float driftAngle = 0;
    float driftScale = 0;
    float driftScoreScale = 0;
    float speedBoostScale = 0;
    glm::vec3 carRotation{0};
    glm::vec3 carVelocity{0};
    int id = 0;
    int lastCheckpoint = 0;
    bool isActive = false;
    bool isFinished = false;
    bool isLose = false;
    float coinMessageUpShift = 1;
    float smokeScale = 1;
    float shortcutStartPercent = 0;

    /// Raised each racing step of the player car: position, drift intensity, grounded.
    Engine::Event<glm::vec3, float, bool> OnPerfectDrift;
    /// Raised when the player car reappears after a respawn.
    static Engine::Event<> OnRespawn;
    /// Raised when the player car's shortcut is confirmed.
    Engine::Event<> OnShortcut;
    /// Raised when the car drops out of the race below the finish, without a respawn.
    Engine::Event<> OnFell;
    /// Raised when a fall sends the car back to its last checkpoint.
    Engine::Event<> OnRespawning;
    /// The player car's progress along the track 0..1, raised each racing step on the ground.
    Engine::Event<float> OnTrackProgress;
    /// Raised for each coin the car picks up, with the coin's position, once score and message are done.
    Engine::Event<glm::vec3> OnCoinPicked;
    /// Raised when a coin's points are counted, with the points and where their message belongs.
    Engine::Event<int, glm::vec3> OnCoinScored;
    /// Raised half a second after a big jump's landing when the car is still on the road.
    Engine::Event<> OnGoodLanding;
    /// Raised a second into a respawn, as the view moves to the checkpoint.
    Engine::Event<> OnRespawnStarts;
    /// Raised when the car crosses the finish, with its id (the player's jump finish: 0).
    Engine::Event<int> OnReachedFinish;
    /// Raised when the car drops out of the race, with its id (the player: 0 once it fell for good).
    Engine::Event<int> OnLost;
    /// Jump finish: raised when the car's run is over, resting or fallen off; true for a win.
    Engine::Event<bool> OnJumpFinishOver;
    /// Raised when a drift through a perfect-drift zone was perfect.
    Engine::Event<> OnDriftZoneComplete;
    /// Jump finish: raised when the lane the car is in is known (1..3); the boost gauge freezes.
    Engine::Event<int> OnFinishLaneFixed;
    /// Jump finish: hides the boost gauge and returns its frozen level 0..1; set by the screen that
    /// shows the gauge (none: 0).
    std::function<float()> TakeFinishGaugeLevel;
    /// Jump finish: raised when the launch is fixed, with the lane multiplier and the gauge level.
    Engine::Event<int, float> OnFinishBoostFixed;
    /// Jump finish: raised when the car comes to rest on the score block with this id.
    Engine::Event<int> OnRestOnBlock;
    std::function<void()> OnStartFly;
    std::function<void()> OnLanding;
    /// true = the car was lost.
    std::function<void(bool)> OnEndGame;

    /// The car's visuals, found on its object when it wakes.
    CarSkinController* CarSkin() const { return carSkin_.Get(); }
    CarFxController* FX() const { return fx_.Get(); }
    FeverModeController* Fever() const { return fever_.Get(); }
    PositionController* RaceData() const { return raceData_.Get(); }
    Engine::Rigidbody* Body() const { return rb_.Get(); }

    /// Handed down by the race world before each Init: the track raced on and whether opponents race too.
    void SetRace(Engine::Handle<Track::TrackManager> track, bool multiplayer);
    Track::TrackManager* RaceTrack() const { return raceTrack_.Get(); }
    bool isMultiplayerRace() const { return isMultiplayerRace_; }
    /// Whether the last ground check found road under the car.
    bool isGrounded() const { return isGrounded_; }
    /// Unit heading of the car's horizontal travel, kept from the last moving step.
    glm::vec3 velocityDirection() const { return velocityDirection_; }
    /// The coin chain: coins picked up less than three seconds apart, and when the last one was.
    int collectedCoinsCount() const { return collectedCoinsCount_; }
    float lastCoinTime() const { return lastCoinTime_; }

    void Awake() override;
    void FixedUpdate() override;
    void OnContactEnter(const Engine::ContactInfo& contact) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    /// The player's car for a new race.
    void Init(int _id);
    /// An opponent's car for a new race.
    void Init(int _id, float speedScale, bool isOpponent, std::function<void()> onStartFly,
              std::function<void()> onLanding, std::function<void(bool)> onFinish);
    /// Parks the car at its start (or checkpoint) and resets its state.
    void SetDefaultParams(bool isRespawn, float _accelerationPower, float startSpeed);
    void SetupMaxSpeed();
    void StartRace();
    /// `angle` in -1..1 from the steering control; negative steers right.
    void OnSteeringWheel(float angle, bool isRelease);
    static void SetLayerRecursive(Engine::SceneObject& node, int layer);

    void OnCoinCollect(Engine::SceneObject& coin);
    /// Handed to a perfect-drift zone: the drift through it was perfect.
    void OnPerfectDriftComplete();
    void OnFinish_Platform();
    /// Seconds from the car coming to rest in the jump finish to the end of the game.
    static constexpr float FINISH_REST_DELAY = 3.75f;
    /// The car entered the boost lanes of the jump finish.
    void OnFinish_Jump();
    /// Fixes the launch from the lane multiplier (1..3) and the gauge level (0..1): top speed,
    /// speed boost, boost line factor and launch strength.
    void ApplyFinishBoost(int boostLineScale, float gaugeLevel);
    /// Where the car will be in one second at its current velocity, at its current height.
    glm::vec3 GetCarDestination() const;

private:
    /// The physics step, seconds of game time.
    static float Step();
    /// What both Init overloads share: id, speed scale, and the car parked at its start or checkpoint.
    void ParkForRace(int _id, float speedScale);
    void CheckGround();
    void Steering();
    void Driving();
    void UpdateDriftScores();
    void UpdateFx();
    void Flying();
    void Landing();
    void CheckLosing();
    void UpdateFalling();
    void Respawn();
    void UpdateTrackProgression();
    void DriveHorizontal();
    void ApplyRotation();
    void OnHardBlock(const Engine::ContactInfo& contact);
    Engine::Routine StartFinishBoost();
    void UpdateFinish();
    void OnFinishRamp(const Engine::ContactInfo& contact);
    void OnFinishRoad();
    /// Sideways velocity on the boost road, units/s: zero inside the lanes, back inwards near an edge.
    float BoostRoadSideways() const;
    /// Ground grip of the landed car: slows its horizontal velocity at a fixed rate.
    void ApplyLandedGrip(Engine::Rigidbody& rb);
    /// The jump-finish car has stopped: reward, wall, result and the end of the game.
    void OnFinishRest();
    /// The jump-finish car fell off: the game still ends, as a finish without a block reward.
    void OnFinishFall();
    Engine::Routine PlaceCarAtCheckpoint(glm::vec3 target);
    Engine::Routine CheckShortcut();

    Engine::Handle<CarSkinController> carSkin_;
    Engine::Handle<CarFxController> fx_;
    Engine::Handle<FeverModeController> fever_;
    Engine::Handle<PositionController> raceData_;
    Engine::Handle<Engine::Rigidbody> rb_;
    Engine::Handle<Track::TrackManager> raceTrack_;
    bool isMultiplayerRace_ = false;
    bool isGrounded_ = true;
    /// Gap between the car's bottom and the road under it, from the last ground check (0 on it).
    float groundGap_ = 0;
    glm::vec3 velocityDirection_{0, 0, 1};
    float lastCoinTime_ = 0;
    int collectedCoinsCount_ = 0;
};

}  // namespace GamePlay::Cars
