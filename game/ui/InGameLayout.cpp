#include "game/ui/InGameLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/input/SteeringWheelController.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiIcons.h"
#include "game/ui/UiPalette.h"
#include "game/ui/buttons/RestartButton.h"
#include "game/ui/misc/FinishBoostScaleController.h"
#include "game/ui/misc/LevelsProgressBar.h"
#include "game/ui/misc/PauseController.h"
#include "game/ui/misc/RaceProgressBar.h"
#include "game/ui/misc/ScoreScaleController.h"

namespace UI {

namespace {

constexpr glm::vec2 TOP{0.5f, 1.0f};
// The fever widget sits under the score, clear of a "perfect" message grown to its full size below it.
constexpr float SCORE_SCALE_Y = -410.0f;
// The countdown digit stands over the road just ahead of the player's car, below the gate and the
// names over the cars on the grid.
constexpr glm::vec2 RACE_TIMER_POS{0.0f, 60.0f};

}  // namespace

InGameUI& InGameLayout::Build(Engine::SceneObject& canvas) {
    Engine::SceneObject& screen = UiFactory::Stretched(canvas, "InGameUI");
    auto& inGame = screen.AddComponent<InGameUI>();
    inGame.defaultColor = UiPalette::WHITE;
    inGame.boostColor = UiPalette::GOLD;
    inGame.SteeringWheel = &GamePlay::Input::SteeringWheelController::Create(screen);
    inGame.LevelsProgress = &Misc::LevelsProgressBar::Create(screen);
    inGame.RaceProgress = &Misc::RaceProgressBar::Create(screen);
    Misc::ScoreScaleController& scale = Misc::ScoreScaleController::Create(screen);
    scale.GetComponent<Engine::RectTransform>()->anchoredPosition = {0.0f, SCORE_SCALE_Y};
    inGame.ScoreScale = &scale;
    inGame.FinishBoostScale = &Misc::FinishBoostScaleController::Create(screen);

    Engine::UiText& best =
        UiFactory::Text(screen, "BestScore", {.anchor = TOP, .position = {0, -420}, .size = {700, 80}}, "",
                        52, UiPalette::WHITE);
    best.outlineColor = UiPalette::OUTLINE;
    inGame.BestScoreLabel = &best;

    Engine::UiText& score =
        UiFactory::Text(screen, "CurrentScore", {.anchor = TOP, .position = {0, -300}, .size = {600, 150}},
                        "0", 120, UiPalette::WHITE);
    score.outlineColor = UiPalette::OUTLINE;
    score.outlineWidth = 0.05f;
    inGame.CurrentScoreLabel = &score;

    Engine::UiText& timer = UiFactory::Text(
        screen, "RaceTimer", {.position = RACE_TIMER_POS, .size = {400, 320}}, "", 280, UiPalette::WHITE);
    timer.outlineColor = UiPalette::OUTLINE;
    timer.outlineWidth = 0.04f;
    inGame.RaceTimer = &timer;

    Engine::UiButton& restart = UiFactory::Button(
        screen, "RestartButton", {.anchor = {1.0f, 1.0f}, .position = {-120, -270}, .size = {180, 96}},
        UiPalette::PANEL, RESTART_TEXT, 44, UiPalette::INK);
    restart.GetSceneObject().AddComponent<Buttons::RestartButton>();
    inGame.RestartButton = &restart.GetSceneObject();
    // Last, so its panel covers the rest of the screen.
    Misc::PauseController::Create(screen);
    return inGame;
}

}  // namespace UI
