#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class Tween;
class UiText;
}  // namespace Engine

namespace GamePlay::Cars {
class CarController;
}
namespace GamePlay::Input {
class SteeringWheelController;
}

namespace UI {
namespace Misc {
class LevelsProgressBar;
class RaceProgressBar;
class ScoreScaleController;
class FinishBoostScaleController;
}  // namespace Misc

/// The in-race screen: the running score with its boost punches, the start countdown, the best score
/// for the home screen, the restart button of platform bonus tracks, and the HUD widgets other code
/// reaches through it. Its object stays active; its parts show and hide one by one.
class InGameUI : public Engine::Component {
public:
    Engine::Handle<GamePlay::Input::SteeringWheelController> SteeringWheel;
    Engine::Handle<Misc::LevelsProgressBar> LevelsProgress;
    Engine::Handle<Misc::RaceProgressBar> RaceProgress;
    Engine::Handle<Misc::ScoreScaleController> ScoreScale;
    Engine::Handle<Misc::FinishBoostScaleController> FinishBoostScale;
    Engine::Handle<Engine::UiText> BestScoreLabel;
    Engine::Handle<Engine::UiText> CurrentScoreLabel;
    Engine::Handle<Engine::UiText> RaceTimer;
    Engine::Handle<Engine::SceneObject> RestartButton;
    glm::vec4 boostColor{1.0f, 0.80f, 0.10f, 1.0f};
    glm::vec4 defaultColor{1.0f};
    bool isCurrentScoreScaling = false;
    bool isGoldColor = false;
    /// Game time (s) at which the last boosted punch ended.
    float colorBoostTime = 0;

    /// Follows the registered score, race world, player car and input: their scores, countdown,
    /// progress, fever, finish taps and the end of the player's race show here.
    void Awake() override;
    /// A new race: widgets reset, score and best score written.
    void Init(int currentScore, int bestScore);
    /// Race start.
    void Show();
    /// Finish or loss; `showFinishScale` brings up the tap-to-boost gauge of the jump finish.
    void Hide(bool showFinishScale);
    /// Countdown step: 3, 2, 1 as digits, 0 empties the label, below 0 hides it.
    void UpdateRaceTimer(int count);
    /// A bonus counted up from `scoresFrom` to `scoresTo` over 2 s, gold while it counts.
    void UpdateScores(float scoresFrom, float scoresTo);
    /// The running score; `isBoostPerfect` flashes it gold with a punch.
    void UpdateScores(int scores, bool isBoostPerfect);

private:
    /// The player car's progress, fever and jump finish drive the HUD widgets.
    void ListenToPlayerCar(GamePlay::Cars::CarController& car);
    /// Punch-scales the score label (requires it); the caller may add a completion callback.
    Engine::Tween& PunchScore(float amount, float duration);
};

}  // namespace UI
