/*
 * Turns race state into sound by polling: Update compares the current UI, countdown, car and zone
 * values with those kept from the frame before, and a difference fires a one-shot. Two looping
 * voices, for the drift zone and the finish flight, are instead set or stopped afresh from the
 * current state. The end-screen step runs before the player and finish steps because entering
 * IN_GAME resets the remembered values they compare against. Respawns, perfect drifts and resting
 * on a block arrive through event subscriptions.
 */
#include "game/sound/RaceSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/cars/CarController.h"
#include "game/cars/FeverModeController.h"
#include "game/cars/OpponentAI.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/core/Platform.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"
#include "game/sound/CarSounds.h"
#include "game/track/objects/PerfectDriftZoneController.h"
#include "game/ui/UIManager.h"

namespace Sound {

namespace {
/// A filling zone's tone rises by up to a fifth.
constexpr float ZONE_PITCH_RISE = 0.5f;
constexpr float ZONE_GAIN = 0.7f;
constexpr float FLIGHT_GAIN = 0.8f;
// Keeps the global pitch above zero when the time scale drops to nothing.
constexpr float MIN_GLOBAL_PITCH = 0.1f;

// Equal temperament: 12 steps double the pitch, 7 steps give about 1.5, and 0 steps leave it at 1.
float Semitones(int steps) {
    return std::exp2(static_cast<float>(steps) / 12.0f);
}

void PlayAt(Engine::Audio& audio, Engine::SoundId sound, float pitch, float gain = 1.0f) {
    Engine::VoiceParams params;
    params.pitch = pitch;
    params.gain = gain;
    audio.Play(sound, params);
}
}  // namespace

void RaceSounds::Start() {
    sounds_ = GameSounds::Find(Core::Platform::Audio());
    GamePlay::Cars::CarController::OnRespawn.Subscribe(
        *this, [this] { Core::Platform::Audio().Play(sounds_.respawn); });
}

void RaceSounds::Update() {
    Engine::Audio& audio = Core::Platform::Audio();
    // The game's pause holds every voice and the music where they are.
    audio.SetPaused(Engine::Time::paused());
    // Repeated each frame so that cars created or replaced later are covered too.
    AttachCarSounds();
    UpdateEndScreen(audio);
    UpdateCountdown(audio);
    UpdateSlowMotion(audio);
    const GamePlay::WorldManager* world = Core::Managers::World();
    GamePlay::Cars::CarController* car = world ? world->PlayerCar.Get() : nullptr;
    if (car) {
        ListenTo(*car);
        UpdatePlayer(audio, *car);
        UpdateFinish(audio, *car);
    }
    UpdateDriftZone(audio);
}

void RaceSounds::AttachCarSounds() {
    GamePlay::WorldManager* world = Core::Managers::World();
    if (!world) {
        return;
    }
    const auto attach = [](GamePlay::Cars::CarController* car) {
        // The component check makes the repeated call harmless: a car that already has its
        // CarSounds is left alone.
        if (car && !car->GetComponent<CarSounds>()) {
            car->GetSceneObject().AddComponent<CarSounds>();
        }
    };
    attach(world->PlayerCar.Get());
    for (const auto& opponent : world->Opponents) {
        attach(opponent ? opponent->Car.Get() : nullptr);
    }
}

void RaceSounds::UpdateEndScreen(Engine::Audio& audio) {
    const UI::UIManager* ui = Core::Managers::UI();
    // Without a UI the state is -1, the same as the initial uiState_, so nothing fires until a UI
    // exists.
    const int state = ui ? static_cast<int>(ui->currentState) : -1;
    if (state == uiState_) {
        return;
    }
    uiState_ = state;
    if (state == static_cast<int>(UI::MenuUIState::IN_GAME)) {
        OnRaceStart();
    } else if (state == static_cast<int>(UI::MenuUIState::END_GAME)) {
        zone_.Stop(audio);
        flight_.Stop(audio);
        const GamePlay::ScoreManager* score = Core::Managers::Score();
        audio.PlayStinger(score && score->isWin ? sounds_.win : sounds_.lose);
    }
}

void RaceSounds::OnRaceStart() {
    zones_.clear();
    for (Engine::SceneObject* trigger : GetScene().FindObjectsWithTag("perfect_drift_zone")) {
        // The tag sits on a trigger while the controller may be on it or on an ancestor, so the
        // walk goes upward and stops at the nearest one. A trigger without a controller adds
        // nothing.
        for (Engine::SceneObject* o = trigger; o; o = o->Parent()) {
            if (auto* zone = o->GetComponent<GamePlay::TrackObjects::PerfectDriftZoneController>()) {
                zones_.emplace_back(zone);
                break;
            }
        }
    }
    // Values left from the last race would otherwise hide this race's first checkpoint or start
    // the block ticks at a high pitch.
    checkpoint_ = 0;
    scoreTicks_ = 0;
    finished_ = finishBoost_ = finishFlying_ = false;
    lastBlock_ = {};
}

void RaceSounds::UpdateCountdown(Engine::Audio& audio) {
    const GamePlay::WorldManager* world = Core::Managers::World();
    const int count = world ? world->raceTimerCount : 0;
    // countdown_ starts at 0, so a count that is still 0 on the first frame does not sound the
    // start signal.
    if (count == countdown_) {
        return;
    }
    countdown_ = count;
    // The timer shows 3, 2, 1, then empties the label at 0: the start.
    if (count >= 1 && count <= 3) {
        audio.Play(sounds_.countdownBeep);
    } else if (count == 0) {
        audio.Play(sounds_.countdownGo);
    }
}

void RaceSounds::UpdatePlayer(Engine::Audio& audio, const GamePlay::Cars::CarController& car) {
    // The pickup time serves as the change marker, so it is stored even when the chain count is 0
    // and nothing plays.
    if (car.lastCoinTime() != coinTime_) {
        coinTime_ = car.lastCoinTime();
        if (car.collectedCoinsCount() > 0) {
            // The first coin of a chain plays at pitch 1 (0 steps), the second one semitone up,
            // and the thirteenth an octave up at pitch 2; longer chains stay there.
            PlayAt(audio, sounds_.coin, Semitones(std::min(car.collectedCoinsCount() - 1, COIN_CHAIN_STEPS)));
        }
    }
    if (car.lastCheckpoint > checkpoint_) {
        audio.Play(sounds_.checkpoint);
    }
    // Copied even when the number falls, so a car set back to a lower checkpoint is silent then
    // and heard when it advances again.
    checkpoint_ = car.lastCheckpoint;
    const bool fever = car.Fever() && car.Fever()->isFever;
    if (fever != fever_) {
        audio.Play(fever ? sounds_.feverStart : sounds_.feverEnd);
        fever_ = fever;
    }
}

void RaceSounds::ListenTo(GamePlay::Cars::CarController& car) {
    // Called each frame, so the same car must return early or its handlers would be subscribed
    // again.
    if (listened_.Get() == &car) {
        return;
    }
    // The former car's handlers go first, so that only the current player car is heard.
    if (GamePlay::Cars::CarController* old = listened_.Get()) {
        old->OnDriftZoneComplete.Unsubscribe(*this);
        old->OnRestOnBlock.Unsubscribe(*this);
    }
    listened_ = &car;
    car.OnDriftZoneComplete.Subscribe(*this, [this] { Core::Platform::Audio().Play(sounds_.driftPerfect); });
    // The car came to rest on a score block: the bonus wall bursts.
    car.OnRestOnBlock.Subscribe(*this, [this](int block) {
        if (block >= 0) {
            Core::Platform::Audio().Play(sounds_.bonusWall);
            Core::Platform::Audio().Play(sounds_.fireworks);
        }
    });
}

void RaceSounds::UpdateDriftZone(Engine::Audio& audio) {
    for (const auto& handle : zones_) {
        const GamePlay::TrackObjects::PerfectDriftZoneController* zone = handle.Get();
        if (zone && zone->isActive && zone->IsAwake()) {
            // The first active, awake zone drives the single loop and ends the search. A
            // completePercent of 0.5 gives a pitch of 1.25, and 1 gives 1.5.
            zone_.Set(audio, sounds_.driftZone, ZONE_GAIN, 1.0f + ZONE_PITCH_RISE * zone->completePercent);
            return;
        }
    }
    zone_.Stop(audio);
}

void RaceSounds::UpdateFinish(Engine::Audio& audio, const GamePlay::Cars::CarController& car) {
    // Fireworks mark the frame isFinished turns true, for a finish that was not lost and has no
    // boost; a boosted finish gets the boost and ramp sounds below.
    if (car.isFinished && !finished_ && !car.finish.isFinishBoost && !car.isLose) {
        audio.Play(sounds_.fireworks);
    }
    finished_ = car.isFinished;
    if (car.finish.isFinishBoost && !finishBoost_) {
        audio.Play(sounds_.boost);
    }
    finishBoost_ = car.finish.isFinishBoost;
    // Landing ends the flight for sound purposes even if isFlying is still set.
    const bool flying = car.finish.isFinishBoost && car.flight.isFlying && !car.finish.isFinishLanded;
    if (flying && !finishFlying_) {
        audio.Play(sounds_.finishRamp);
    }
    finishFlying_ = flying;
    if (flying) {
        flight_.Set(audio, sounds_.finishFlight, FLIGHT_GAIN, 1.0f);
    } else {
        flight_.Stop(audio, 0.3f);
    }
    // Each score block the landed car slides onto counts up a step higher.
    Engine::SceneObject* block =
        car.finish.isFinishLanded ? car.finish.CurrentFinishBonusBlock.Get() : nullptr;
    if (block && block != lastBlock_.Get()) {
        // The post-increment leaves the first block at pitch 1; the second plays 2 semitones up
        // (about 1.12) and the third 4 (about 1.26).
        PlayAt(audio, sounds_.scoreTick, Semitones(2 * scoreTicks_++));
    }
    // Holds null while the car is on no block, so sliding back onto the same block after a gap
    // ticks again.
    lastBlock_ = block;
}

void RaceSounds::UpdateSlowMotion(Engine::Audio& audio) {
    // The race runs at a faster time scale than 1; only slow motion below it lowers the sound.
    const UI::UIManager* ui = Core::Managers::UI();
    const bool racing = ui && ui->currentState == UI::MenuUIState::IN_GAME;
    // Half of PLAY_TIME_SCALE gives a pitch of 0.5, while faster than normal is capped at 1.
    // Outside the race the factor is 1, whatever the time scale.
    const float factor = racing ? std::clamp(Engine::Time::timeScale() / Core::Constants::PLAY_TIME_SCALE,
                                             MIN_GLOBAL_PITCH, 1.0f)
                                : 1.0f;
    audio.SetGlobalPitch(factor);
}

}  // namespace Sound
