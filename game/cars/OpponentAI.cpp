/*
 * Runs a bot car through a race by writing steering input and a speed scale into its
 * CarController. Init rolls the driving style and hides the object, ShowCar brings it back, and
 * StartRace sets isActive, without which FixedUpdate does nothing. Each physics step picks a
 * target point, publishes its progress to the standings record and steers at it, while
 * UpdatePlayerRaceData separately adjusts speed from the player's progress. canShortcut is a short
 * permission that taking a shortcut, landing or a timer withdraws.
 */
#include "game/cars/OpponentAI.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/cars/CarController.h"
#include "game/cars/CarFxController.h"
#include "game/cars/CarSkinController.h"
#include "game/cars/PositionController.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackSplines.h"

namespace GamePlay::Cars {

using Engine::Random;

void OpponentAI::Awake() {
    Car = GetComponent<CarController>();
    raceData_ = GetComponent<PositionController>();
}

void OpponentAI::Init(int _id, bool _isActivePlayer) {
    id = _id;
    isActive = false;
    isActivePlayer = _isActivePlayer;
    SetupAI(0);
    GetSceneObject().SetActive(false);
    if (Car && Car->isMultiplayerRace() && isActivePlayer) {
        Car->Init(
            id, speedScale, false, [this] { OnStartFlying(); }, [this] { OnLanding(); },
            [this](bool isLose) { OnEndGame(isLose); });
    }
    if (RaceData()) {
        RaceData()->Init(false, isActivePlayer, true);
    }
}

void OpponentAI::SetupAI(float) {
    steering.MAX_ANGLE = Random::Range(56.0f, 69.0f);
    steering.TARGET_ANGLE_SPEED = Random::Range(0.013f, 0.017f);
    steering.CAR_DIRECTION_SCALE = Random::Range(8.0f, 12.0f);
    steering.TARGET_POINT_SHIFT = Random::Range(2, 4);
    canShortcut = false;
    steering.Reset();
    const ScoreManager* score = Core::Managers::Score();
    // The bonus is full from a globalDifficulty of 0.25, so the base speed lies between 0.93 and
    // 1.02; without a score manager there is no bonus.
    const float k = std::clamp(4.0f * (score ? score->globalDifficulty : 0.0f), 0.0f, 1.0f);
    speedScale = defaultSpeedScale = Random::Range(0.93f, 0.99f) + 0.03f * k;
    helperScale = Random::Range(0.1f, 1.0f);
}

void OpponentAI::ShowCar() {
    if (!isActivePlayer) {
        return;
    }
    if (Car && Car->CarSkin()) {
        Car->CarSkin()->SetRandomCarColor();
        // The object goes active with its skin still hidden; ShowCarDelayed reveals the skin and
        // starts the label after a random delay.
        Car->CarSkin()->GetSceneObject().SetActive(false);
    }
    GetSceneObject().SetActive(true);
    StartRoutine(ShowCarDelayed(Random::Range(0.5f, 1.0f)));
}

Engine::Routine OpponentAI::ShowCarDelayed(float delay) {
    co_await Engine::Wait(delay);
    if (Car && Car->CarSkin()) {
        Car->CarSkin()->GetSceneObject().SetActive(true);
    }
    if (RaceData()) {
        RaceData()->OnStartRace();
    }
}

void OpponentAI::StartRace() {
    if (!isActivePlayer || !Car) {
        return;
    }
    if (Car->FX()) {
        Car->FX()->Init();
    }
    Car->StartRace();
    isActive = true;
}

void OpponentAI::FixedUpdate() {
    if (!isActive || !Car) {
        return;
    }
    const Track::TrackManager* track = Car->RaceTrack();
    if (!track || !track->TrackSpline()) {
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    steering.UpdateTarget(position, Car->velocityDirection(), *track->TrackSpline(), canShortcut);
    if (RaceData()) {
        RaceData()->trackPercent = steering.TargetPoint.trackPercent;
    }
    if (steering.TargetPoint.useShortcut) {
        canShortcut = false;
        OnShortcutTaken.Invoke();
    }
    // Steer's sign is opposite to the input's: moving along +z with a target towards +x, it turns
    // negative and the input positive.
    Car->input.steeringAmount = -steering.Steer(position, Car->velocityDirection());
    Car->input.isSteeringRelease = false;
}

void OpponentAI::UpdatePlayerRaceData(float trackPercent, int) {
    // A player at 0.5 against 0.4 here gives d = 0.19; with helperScale 0.5 the target rises by
    // 0.095. The same gap the other way lowers it by only 0.0285, so a leading bot slows less than
    // a trailing one speeds up. Each call then covers 2% of the remaining difference.
    const float d = std::clamp((trackPercent - steering.TargetPoint.trackPercent) * 1.9f, -0.8f, 0.8f);
    float target = defaultSpeedScale;
    if (d > 0) {
        target = defaultSpeedScale + d * helperScale;
    } else if (d < 0) {
        target = defaultSpeedScale + d * helperScale * 0.3f;
    }
    speedScale += (target - speedScale) * 0.02f;
    if (Car) {
        Car->raceSpeedScale = speedScale;
    }
}

void OpponentAI::OnPlayerShortcut() {
    if (!isActive) {
        return;
    }
    const bool last = RaceData() && RaceData()->isLast;
    // A bot in last place gets the permission without a roll; the others need 6 or more.
    if (last || Random::Range(1, 10) >= 6) {
        canShortcut = true;
        StartRoutine(DisableShortcut());
    }
}

Engine::Routine OpponentAI::DisableShortcut() {
    co_await Engine::Wait(2.0f);
    canShortcut = false;
}

void OpponentAI::OnEndGame(bool isLose) {
    isActive = false;
    if (Car) {
        Car->input.steeringAmount = 0;
        Car->input.isSteeringRelease = true;
    }
    if (RaceData()) {
        // isActive is already false, so FixedUpdate no longer overwrites this final progress.
        RaceData()->trackPercent = isLose ? 0.0f : 1.0f;
    }
}

}  // namespace GamePlay::Cars
