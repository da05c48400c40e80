#include "game/cars/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"
#include "game/cars/CarFxController.h"
#include "game/cars/CarSkinController.h"
#include "game/cars/FeverModeController.h"
#include "game/cars/PositionController.h"
#include "game/core/ABTesting.h"
#include "game/core/Managers.h"
#include "game/core/UserGameData.h"
#include "game/score/ScoreManager.h"
#include "game/track/TrackManager.h"

namespace GamePlay::Cars {

using Engine::Mathf;

Engine::Event<> CarController::OnRespawn;

namespace {

// Less than the radius of the balls the car rides on.
constexpr float LANDING_SINK = 0.4f;
constexpr float DEGREES_PER_RADIAN = 57.29578f;

// Downward force on the body: pressed onto the road on the ground, eased back to the air value in the air.
constexpr float GROUND_GRAVITY = 1500.0f;
constexpr float AIR_GRAVITY = 500.0f;
constexpr float AIR_GRAVITY_BLEND = 0.1f;

// A new race starts from standstill; a restart from a checkpoint rolls on at once, gently.
constexpr float START_ACCELERATION = 0.05f;
constexpr float RESPAWN_ACCELERATION = 0.015f;
constexpr float RESPAWN_START_SPEED = 1.5f;
constexpr float PARKED_ANGULAR_DRAG = 0.5f;
// The nudge forward that wakes the body at the start, units/s.
constexpr float LAUNCH_SPEED = 0.1f;

// Top speed (√(units/s)): the base, with the higher-start-speed experiment, and what the difficulty adds.
constexpr float BASE_TOP_SPEED = 4.65f;
constexpr float HIGHER_START_TOP_SPEED = 4.7f;
constexpr float TOP_SPEED_PER_DIFFICULTY = 0.45f;
constexpr float PLATFORM_BONUS_TOP_SPEED = 4.8f;
constexpr float TEST_VIDEO_TOP_SPEED = 5.6f;
// A finished car's boost runs down by this much a step.
constexpr float FINISHED_BOOST_DECAY = 0.004f;

// Drift: the body's yaw aims this many times the turn past the heading and follows at this rate;
// the drift score builds up by this share of the steering each step.
constexpr float DRIFT_OVERSHOOT = 50.0f;
constexpr float DRIFT_FOLLOW_RATE = 5.0f;
constexpr float DRIFT_SCORE_GAIN = 0.015f;
// Spin left over from a landing fades at this rate on the ground.
constexpr float GROUND_SPIN_DAMPING = 3.0f;

// The ground check: a ray from this far above the car's origin, this long.
constexpr float GROUND_RAY_LIFT = 0.5f;
constexpr float GROUND_RAY_LENGTH = 2.5f;

// Smoke: opponents smoke less, and so does every car of a multiplayer race off the bonus tracks; a
// finished car smokes in proportion to its speed up to this many units/s.
constexpr float OPPONENT_SMOKE = 0.6f;
constexpr float MULTIPLAYER_SMOKE = 0.85f;
constexpr float FINISHED_SMOKE_FULL_SPEED = 10.0f;
// Coin messages float higher on bonus tracks, where the coins hang in rows above the road.
constexpr float BONUS_COIN_MESSAGE_SHIFT = 3.0f;

glm::vec3 HeadingVector(float yawDegrees) {
    const float r = glm::radians(yawDegrees);
    return {std::sin(r), 0, std::cos(r)};
}

}  // namespace

float CarController::Step() {
    return Engine::Time::fixedDeltaTime();
}

void CarController::Awake() {
    carSkin_ = GetComponent<CarSkinController>();
    fx_ = GetComponent<CarFxController>();
    rb_ = GetComponent<Engine::Rigidbody>();
    fever_ = GetComponent<FeverModeController>();
    raceData_ = GetComponent<PositionController>();
}

void CarController::SetRace(Engine::Handle<Track::TrackManager> track, bool multiplayer) {
    raceTrack_ = track;
    isMultiplayerRace_ = multiplayer;
}

void CarController::Init(int _id) {
    ParkForRace(_id, 1);
    if (RaceData()) {
        RaceData()->Init(true, true, true);
    }
    if (CarSkin()) {
        CarSkin()->Init();
        CarSkin()->SetCarColor(Core::UserGameData::carColorId);
    }
    if (FX()) {
        FX()->Init();
    }
    if (isTestVideo) {
        maxCarSpeed = TEST_VIDEO_TOP_SPEED;
    }
}

void CarController::ParkForRace(int _id, float speedScale) {
    id = _id;
    raceSpeedScale = speedScale;
    const ScoreManager* score = Core::Managers::Score();
    if (score && score->IsRestartFromCheckpoint) {
        SetDefaultParams(true, RESPAWN_ACCELERATION, RESPAWN_START_SPEED);
    } else {
        SetDefaultParams(false, START_ACCELERATION, 0);
    }
}

void CarController::Init(int _id, float speedScale, bool, std::function<void()> onStartFly,
                         std::function<void()> onLanding, std::function<void(bool)> onFinish) {
    OnStartFly = std::move(onStartFly);
    OnLanding = std::move(onLanding);
    OnEndGame = std::move(onFinish);
    ParkForRace(_id, speedScale);
    if (CarSkin()) {
        CarSkin()->Init();
    }
    if (FX()) {
        FX()->Init();
    }
    const int layer = GetScene().Extension<Engine::PhysicsScene>().LayerByName("OpponentCar");
    if (layer >= 0) {
        GetSceneObject().SetLayer(layer);
        SetLayerRecursive(GetSceneObject(), layer);
    }
}

void CarController::SetLayerRecursive(Engine::SceneObject& node, int layer) {
    for (Engine::SceneObject* child : node.Children()) {
        child->SetLayer(layer);
        SetLayerRecursive(*child, layer);
    }
}

void CarController::SetDefaultParams(bool isRespawn, float _accelerationPower, float startSpeed) {
    if (Fever()) {
        Fever()->ResetParams(isPlayer);
    }
    isActive = isFinished = isLose = input.isSteeringRelease = flight.isFlying = finish.isFinishBoost =
        finish.isFinishLanded = false;
    isGrounded_ = true;
    if (Engine::Rigidbody* rb = Body()) {
        rb->SetKinematic(true);
        rb->angularDrag = PARKED_ANGULAR_DRAG;
        rb->drag = 0;
        rb->SetVelocity(glm::vec3(0));
        rb->SetAngularVelocity(glm::vec3(0));
    }
    gravityPower = AIR_GRAVITY;
    const ScoreManager* score = Core::Managers::Score();
    smokeScale = isPlayer ? 1.0f : OPPONENT_SMOKE;
    if (Core::ABTesting::IS_MULTIPLAYER && !(score && score->isBonusTrack)) {
        smokeScale *= MULTIPLAYER_SMOKE;
    }
    Track::TrackManager* track = RaceTrack();
    if (track) {
        const auto start = track->GetStartPosition(id, lastCheckpoint, isRespawn, false);
        const glm::quat facing = Engine::LookRotation(start[1]);
        if (Engine::Rigidbody* rb = Body()) {
            rb->SetPosition(start[0]);
            rb->SetRotation(facing);
        } else {
            GetTransform().SetPositionAndRotation(start[0], facing);
        }
        velocityDirection_ = start[1];
    }
    SetupMaxSpeed();
    accelerationPower = _accelerationPower;
    speed = startSpeed;
    const float yaw = GetTransform().LocalEulerAngles().y;
    movingAngle = driftAngle = driftScale = yaw;
    lastCoinTime_ = 0;
    collectedCoinsCount_ = 0;
    driftScoreScale = 0;
    speedBoostScale = 0;
    input.steeringAmount = 0;
    carRotation = GetTransform().LocalEulerAngles();
    flight.startFlyingTime = 0;
    if (track) {
        finish.finishPos = track->finishPos();
    }
    lastCheckpoint = 0;
    coinMessageUpShift = score && score->isBonusTrack ? BONUS_COIN_MESSAGE_SHIFT : 1.0f;
}

void CarController::SetupMaxSpeed() {
    const ScoreManager* score = Core::Managers::Score();
    const float difficulty = score ? score->globalDifficulty : 0;
    maxCarSpeed = (Core::ABTesting::HIGHER_START_SPEED ? HIGHER_START_TOP_SPEED : BASE_TOP_SPEED) +
                  difficulty * TOP_SPEED_PER_DIFFICULTY;
    if (score && score->isPlatformBonusTrack) {
        maxCarSpeed = std::min(maxCarSpeed, PLATFORM_BONUS_TOP_SPEED);
    }
}

void CarController::StartRace() {
    if (Engine::Rigidbody* rb = Body()) {
        rb->SetKinematic(false);
        rb->SetVelocity(GetTransform().Forward() * LAUNCH_SPEED);
    }
    isActive = true;
    if (isPlayer && isMultiplayerRace_ && RaceData()) {
        RaceData()->OnStartRace();
    }
}

void CarController::OnSteeringWheel(float angle, bool isRelease) {
    input.steeringAmount = -angle;
    input.isSteeringRelease = isRelease;
}

void CarController::FixedUpdate() {
    if (isActive) {
        carRotation = GetTransform().LocalEulerAngles();
        CheckLosing();
        CheckGround();
        if (isFinished && isPlayer && Core::ABTesting::END_LEVEL_JUMP) {
            UpdateFinish();
        } else if (isFinished) {
            speedBoostScale = std::clamp(speedBoostScale - FINISHED_BOOST_DECAY, 0.0f, 1.0f);
        } else {
            Steering();
            if (isGrounded_) {
                if (flight.isFlying) {
                    Landing();
                }
                flight.isFlying = false;
                gravityPower = GROUND_GRAVITY;
                Driving();
                UpdateDriftScores();
            } else {
                Flying();
                gravityPower = Mathf::Lerp(gravityPower, AIR_GRAVITY, AIR_GRAVITY_BLEND);
                driftScoreScale = 0;
            }
            if (Fever()) {
                speedBoostScale = Fever()->UpdateScores(driftScoreScale);
            }
            if (isPlayer) {
                if (OnPerfectDrift.Count() > 0) {
                    OnPerfectDrift.Invoke(GetTransform().Position(), driftScoreScale, isGrounded_);
                }
                UpdateTrackProgression();
            }
        }
        UpdateFx();
        if (CarSkin() && Body()) {
            CarSkin()->RotateWheels(glm::length(Body()->Velocity()),
                                    Mathf::DeltaAngle(driftAngle, movingAngle));
        }
    } else {
        UpdateFalling();
    }
    if (Engine::Rigidbody* rb = Body()) {
        rb->AddForce({0, -gravityPower, 0});
    }
}

void CarController::CheckGround() {
    const glm::vec3 origin = GetTransform().Position() + glm::vec3(0, GROUND_RAY_LIFT, 0);
    const auto hit = GetScene().Extension<Engine::PhysicsScene>().Raycast(origin, {0, -1, 0},
                                                                          GROUND_RAY_LENGTH, RoadLayer);
    isGrounded_ = hit.has_value();
    groundGap_ = hit ? std::max(hit->distance - GROUND_RAY_LIFT, 0.0f) : 0.0f;
}

void CarController::Steering() {
    const float turn = input.steeringAmount * steeringPower * speed * Step();
    const glm::vec3 velocity = Body() ? Body()->Velocity() : glm::vec3(0);
    if (glm::dot(velocity, velocity) > 1e-12f) {
        velocityDirection_ = glm::normalize(velocity);
    }
    const float heading = std::atan2(velocityDirection_.x, velocityDirection_.z) * DEGREES_PER_RADIAN;
    movingAngle = heading + turn;
    driftScale = movingAngle + DRIFT_OVERSHOOT * turn;
    driftAngle = Mathf::LerpAngle(driftAngle, driftScale, DRIFT_FOLLOW_RATE * Step());
}

void CarController::DriveHorizontal() {
    speed = std::clamp(speed + accelerationPower * (1 + speedBoostScale), 0.0f,
                       maxCarSpeed * raceSpeedScale + maxSpeedBoost * speedBoostScale);
    const glm::vec3 v = HeadingVector(movingAngle) * speed * speed;
    // A car coming down fast from a drop would pass through the thin road within one step: its
    // balls must not sink more than their radius below the road the ground check found under it.
    const float vertical = Body() ? std::max(Body()->Velocity().y, -(groundGap_ + LANDING_SINK) / Step()) : 0;
    carVelocity = {v.x, vertical, v.z};
    if (Body()) {
        Body()->SetVelocity(carVelocity);
    }
}

void CarController::ApplyRotation() {
    const glm::quat rotation = Engine::QuatFromEuler(carRotation);
    if (Body()) {
        Body()->SetRotation(rotation);
    } else {
        GetTransform().SetLocalRotation(rotation);
    }
}

void CarController::Driving() {
    if (Engine::Rigidbody* rb = Body()) {
        rb->SetAngularVelocity(
            Mathf::Lerp(rb->AngularVelocity(), glm::vec3(0), GROUND_SPIN_DAMPING * Step()));
    }
    DriveHorizontal();
    carRotation.y = driftAngle;
    ApplyRotation();
}

void CarController::UpdateDriftScores() {
    const float a = std::abs(input.steeringAmount);
    driftScoreScale = std::clamp(driftScoreScale + a * DRIFT_SCORE_GAIN, 0.0f, a);
    if (isPlayer) {
        if (ScoreManager* score = Core::Managers::Score()) {
            score->OnDriftScore(driftScoreScale, speedBoostScale);
        }
    }
}

void CarController::UpdateFx() {
    if (!FX()) {
        return;
    }
    if (isFinished) {
        const float moving =
            Body() ? std::clamp(glm::length(Body()->Velocity()) / FINISHED_SMOKE_FULL_SPEED, 0.0f, 1.0f) : 0;
        FX()->Smoke(moving * driftScoreScale, speedBoostScale);
    } else {
        FX()->Smoke(smokeScale * driftScoreScale, smokeScale * speedBoostScale);
    }
}

glm::vec3 CarController::GetCarDestination() const {
    const glm::vec3 p = GetTransform().Position();
    const glm::vec3 v = Body() ? Body()->Velocity() : glm::vec3(0);
    return {p.x + v.x, p.y, p.z + v.z};
}

}  // namespace GamePlay::Cars
