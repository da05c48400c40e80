/*
 * Keeps the in-race display in step with the race by listening to events. Awake subscribes to the
 * score, world and input managers and to the player's car; from then on their events call Init,
 * the two UpdateScores overloads, UpdateRaceTimer and Hide, while Show is left for a caller
 * outside. All score animations are tweens targeting the score label, so one KillAll stops them
 * together. The flags isCurrentScoreScaling and isGoldColor, with colorBoostTime, carry the gold
 * highlight from one score update to the next.
 */
#include "game/ui/InGameUI.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiText.h"
#include "game/cars/CarController.h"
#include "game/cars/FeverModeController.h"
#include "game/core/Managers.h"
#include "game/input/PlayerInputManager.h"
#include "game/input/SteeringWheelController.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"
#include "game/track/StartPartController.h"
#include "game/track/TrackManager.h"
#include "game/track/objects/StartGateController.h"
#include "game/ui/misc/FinishBoostScaleController.h"
#include "game/ui/misc/LevelsProgressBar.h"
#include "game/ui/misc/RaceProgressBar.h"
#include "game/ui/misc/ScoreScaleController.h"

namespace UI {

namespace {

constexpr float BONUS_PUNCH = 1.0f;
constexpr float BONUS_PUNCH_DURATION = 0.35f;
constexpr float BONUS_COUNT_DURATION = 2.0f;
constexpr float BOOST_PUNCH = 0.22f;
constexpr float BOOST_PUNCH_DURATION = 0.28f;
constexpr int PUNCH_VIBRATO = 6;
constexpr float PUNCH_ELASTICITY = 0.2f;
// Seconds that must pass after a punch has ended before a plain score update may fade the gold.
constexpr float GOLD_HOLD = 0.3f;
constexpr float GOLD_FADE = 0.2f;

// Takes a plain pointer that may be null, so the result of a handle's Get can be passed without a
// check.
void SetActive(Engine::Component* component, bool active) {
    if (component) {
        component->GetSceneObject().SetActive(active);
    }
}

// Follows world, track and start part to the gate and gives null if any link is missing. It is
// looked up on each call, so a gate replaced between races is picked up.
GamePlay::TrackObjects::StartGateController* StartGate() {
    const GamePlay::WorldManager* world = Core::Managers::World();
    const GamePlay::Track::TrackManager* track = world ? world->Track.Get() : nullptr;
    const GamePlay::Track::StartPartController* start = track ? track->StartPart() : nullptr;
    return start ? start->StartGates.Get() : nullptr;
}

}  // namespace

// Subscribes only to what exists at this moment and does not try again, so the managers have to be
// there before the screen wakes. A car that is set later needs its own call of ListenToPlayerCar.
void InGameUI::Awake() {
    if (GamePlay::ScoreManager* score = Core::Managers::Score()) {
        score->OnInitScores.Subscribe(*this, [this](int scores, int best) { Init(scores, best); });
        // The int and bool arguments select the overload that sets the score at once.
        score->OnScoresChanged.Subscribe(
            *this, [this](int scores, bool highlight) { UpdateScores(scores, highlight); });
        // Two floats select the overload that counts up: from 120 with a bonus of 50 it runs from
        // 120 to 170.
        score->OnBonusScores.Subscribe(
            *this, [this](float from, int bonus) { UpdateScores(from, from + static_cast<float>(bonus)); });
    }
    if (GamePlay::WorldManager* world = Core::Managers::World()) {
        world->OnRaceTimer.Subscribe(*this, [this](int count) { UpdateRaceTimer(count); });
        world->OnPlayerRaceOver.Subscribe(*this, [this](bool jumpFinish) { Hide(jumpFinish); });
        if (GamePlay::Cars::CarController* car = world->PlayerCar.Get()) {
            ListenToPlayerCar(*car);
        }
    }
    if (GamePlay::Input::PlayerInputManager* input = Core::Managers::Input()) {
        input->OnFinishTap.Subscribe(*this, [this] {
            if (FinishBoostScale) {
                FinishBoostScale->AddScale();
            }
        });
    }
}

// The handlers look at the widget handles when an event arrives, not now, so a widget that is
// missing is simply skipped.
void InGameUI::ListenToPlayerCar(GamePlay::Cars::CarController& car) {
    car.OnTrackProgress.Subscribe(*this, [this](float percent) {
        if (RaceProgress) {
            RaceProgress->UpdateProgress(percent);
        }
    });
    car.OnFinishLaneFixed.Subscribe(*this, [this](int lane) {
        if (FinishBoostScale) {
            FinishBoostScale->StopGainScale(lane);
        }
    });
    // This is a single callback that returns a value and has no owner like the subscriptions, so
    // it holds a handle to the screen. With the screen or the gauge gone the car reads a level of
    // 0.
    car.TakeFinishGaugeLevel = [screen = Engine::Handle<InGameUI>(this)] {
        Misc::FinishBoostScaleController* gauge = screen ? screen->FinishBoostScale.Get() : nullptr;
        return gauge ? gauge->GetScale() : 0.0f;
    };
    // Kept at the end, since a car without fever mode returns here and must already have its other
    // handlers.
    GamePlay::Cars::FeverModeController* fever = car.Fever();
    if (!fever) {
        return;
    }
    fever->OnFeverFill.Subscribe(*this, [this](float fill) {
        if (ScoreScale) {
            ScoreScale->UpdateProgress(fill);
        }
    });
    fever->OnFeverStart.Subscribe(*this, [this](int scale) {
        if (ScoreScale) {
            ScoreScale->StartFever(scale);
        }
    });
    fever->OnFeverEnd.Subscribe(*this, [this] {
        if (ScoreScale) {
            ScoreScale->StopFever();
        }
    });
}

void InGameUI::Init(int currentScore, int bestScore) {
    // A punch cut off by the KillAll below cannot be relied on to clear this flag on completion,
    // and left true it would block every later highlight.
    isCurrentScoreScaling = false;
    isGoldColor = false;
    if (LevelsProgress) {
        LevelsProgress->Show();
    }
    if (RaceProgress) {
        RaceProgress->Hide(true);
    }
    if (FinishBoostScale) {
        FinishBoostScale->Hide();
    }
    if (RestartButton) {
        RestartButton->SetActive(false);
    }
    // Stays off until UpdateRaceTimer receives a 3.
    SetActive(RaceTimer.Get(), false);
    if (Engine::UiText* score = CurrentScoreLabel.Get()) {
        // A count-up or punch still running from the last race must not write over the new one.
        GetScene().Extension<Engine::TweenSystem>().Manager().KillAll(score);
        score->color = defaultColor;
        score->text = std::to_string(currentScore);
        score->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    if (Engine::UiText* best = BestScoreLabel.Get()) {
        best->text = "最佳：" + std::to_string(bestScore);
        SetActive(best, true);
    }
}

void InGameUI::Show() {
    // The best score belongs to the time before the race: Init turns it on and this turns it off.
    SetActive(BestScoreLabel.Get(), false);
    if (LevelsProgress) {
        LevelsProgress->Hide();
    }
    if (RaceProgress) {
        RaceProgress->Show();
    }
    if (ScoreScale) {
        ScoreScale->Show();
    }
    if (RestartButton) {
        const GamePlay::WorldManager* world = Core::Managers::World();
        const GamePlay::Track::TrackManager* track = world ? world->Track.Get() : nullptr;
        // Restart is offered only on a platform bonus track; without a world or a track the button
        // stays hidden.
        RestartButton->SetActive(track && track->isPlatformBonusTrack());
    }
    if (SteeringWheel) {
        SteeringWheel->Show();
    }
}

void InGameUI::Hide(bool showFinishScale) {
    if (ScoreScale) {
        ScoreScale->Hide();
    }
    if (SteeringWheel) {
        SteeringWheel->Hide();
    }
    if (RaceProgress) {
        RaceProgress->Hide(false);
    }
    // The gauge appears only when the event that ended the race reports a jump finish; Init hides
    // it again.
    if (showFinishScale && FinishBoostScale) {
        FinishBoostScale->Show();
    }
    if (RestartButton) {
        RestartButton->SetActive(false);
    }
    if (Engine::UiText* score = CurrentScoreLabel.Get()) {
        GetScene().Extension<Engine::TweenSystem>().Manager().KillAll(score);
        score->color = defaultColor;
        // A punch stopped halfway would leave the label swollen.
        score->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

void InGameUI::UpdateRaceTimer(int count) {
    Engine::UiText* timer = RaceTimer.Get();
    if (!timer) {
        return;
    }
    // The gate's race label stands where the digits are seen: it steps aside while they count.
    GamePlay::TrackObjects::StartGateController* gate = StartGate();
    // Over a whole countdown, 3 turns the digits on and fades the gate label out, 2 and 1 change
    // only the text, 0 empties the text but leaves the label active, and a negative count turns it
    // off and brings the gate label back. A countdown that skips 3 would stay invisible.
    if (count < 0) {
        SetActive(timer, false);
        if (gate) {
            gate->YieldLabel(false);
        }
        return;
    }
    if (count == 3) {
        SetActive(timer, true);
        if (gate) {
            gate->YieldLabel(true);
        }
    }
    timer->text = count == 0 ? std::string() : std::to_string(count);
}

// The score label must be set, so callers check it first. The tween is returned so that a caller
// can add its own OnComplete.
Engine::Tween& InGameUI::PunchScore(float amount, float duration) {
    Engine::UiText* score = CurrentScoreLabel.Get();
    Engine::Transform* transform = &score->GetTransform();
    return GetScene()
        .Extension<Engine::TweenSystem>()
        .Manager()
        .Punch<glm::vec3>([transform] { return transform->LocalScale(); },
                          [transform](glm::vec3 s) { transform->SetLocalScale(s); }, glm::vec3(amount),
                          duration, PUNCH_VIBRATO, PUNCH_ELASTICITY)
        .SetTarget(score)
        .SetLifetime(score->Lifetime());
}

void InGameUI::UpdateScores(float scoresFrom, float scoresTo) {
    Engine::UiText* score = CurrentScoreLabel.Get();
    if (!score) {
        return;
    }
    // The label turns gold for the whole count, and the completion below punches it once more and
    // restores the default colour.
    score->color = boostColor;
    PunchScore(BONUS_PUNCH, BONUS_PUNCH_DURATION);
    // The tween lives as long as the label, not the screen, so its completion has to check that
    // the screen still exists.
    Engine::Handle<InGameUI> self(this);
    GetScene()
        .Extension<Engine::TweenSystem>()
        .Manager()
        .FromTo<int>(
            static_cast<int>(scoresFrom), static_cast<int>(scoresTo),
            [score](int counter) { score->text = std::to_string(counter); }, BONUS_COUNT_DURATION)
        .SetTarget(score)
        .SetLifetime(score->Lifetime())
        .OnComplete([self] {
            if (self && self->CurrentScoreLabel) {
                self->PunchScore(BONUS_PUNCH, BONUS_PUNCH_DURATION);
                self->CurrentScoreLabel->color = self->defaultColor;
            }
        });
}

void InGameUI::UpdateScores(int scores, bool isBoostPerfect) {
    Engine::UiText* score = CurrentScoreLabel.Get();
    if (!score) {
        return;
    }
    score->text = std::to_string(scores);
    Engine::TweenManager& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
    // A perfect update that arrives during a punch changes only the number, so quick ones do not
    // pile punches on each other.
    if (isBoostPerfect && !isCurrentScoreScaling) {
        isCurrentScoreScaling = true;
        if (!isGoldColor) {
            // Needed only on the way from plain to gold: a fade back to the default colour may
            // still be running and would pull the label out of gold.
            tweens.KillAll(score);
            score->color = boostColor;
            isGoldColor = true;
        }
        Engine::Handle<InGameUI> self(this);
        PunchScore(BOOST_PUNCH, BOOST_PUNCH_DURATION).OnComplete([self] {
            if (self) {
                // The hold is measured from the end of the punch, not from its start.
                self->colorBoostTime = Engine::Time::time();
                self->isCurrentScoreScaling = false;
            }
        });
        return;
    }
    // Gold stays through a running punch and fades only on a plain update a little after it.
    if (!isBoostPerfect && !isCurrentScoreScaling && isGoldColor &&
        Engine::Time::time() - colorBoostTime > GOLD_HOLD) {
        // With a punch ending at 10.0 s, a plain update at 10.2 s keeps the gold, and one at 10.4
        // s starts this fade of 0.2 s.
        tweens
            .To<glm::vec4>([score] { return score->color; }, [score](glm::vec4 c) { score->color = c; },
                           defaultColor, GOLD_FADE)
            .SetTarget(score)
            .SetLifetime(score->Lifetime());
        // Cleared as the fade begins, so a perfect update in the middle of it goes through the
        // KillAll above and turns the label gold again.
        isGoldColor = false;
    }
}

}  // namespace UI
