/*
 * Freezes the race through Engine::Time and releases it again, steered by one phase that goes from
 * Running to Paused to CountingDown and back. Buttons and keys lead to Pause, Resume, Restart or
 * Home, which check the phase or CanPause themselves, so a press at a wrong moment does nothing.
 * Unfreeze is the one way back to Running: the end of the countdown, Home, a missing UI manager
 * and OnDisable all go through it. Update polls the keys, takes a pause that had to wait and keeps
 * the pause button in step with CanPause.
 */
#include "game/ui/misc/PauseController.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/KeyInput.h"
#include "engine/runtime/AppLifecycle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/cars/CarController.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/input/PlayerInputManager.h"
#include "game/race/WorldManager.h"
#include "game/ui/HomeUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiIcons.h"
#include "game/ui/UiPalette.h"
#include "game/ui/buttons/RestartButton.h"

namespace UI::Misc {

namespace {

constexpr float ROUND_BUTTON = 120.0f;
constexpr glm::vec2 PANEL_BUTTON{520.0f, 150.0f};
constexpr const char* PAUSED_TEXT = "暂停";
constexpr const char* RESUME_TEXT = "继续";
constexpr const char* RESTART_TEXT = "重来";
constexpr const char* HOME_TEXT = "主页";

// SetActive is called only on a change, so Update can use this every frame; an empty handle is
// skipped.
void Show(const Engine::Handle<Engine::SceneObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace

PauseController& PauseController::Create(Engine::SceneObject& screen) {
    Engine::SceneObject& root = UiFactory::Stretched(screen, "Pause");
    auto& pause = root.AddComponent<PauseController>();

    // Top left: the HUD's score and bars sit in the middle, the bonus restart button on the right.
    Engine::UiImage& disc =
        UiFactory::Image(root, "PauseButton",
                         {.anchor = {0.0f, 1.0f}, .position = {110, -143}, .size = glm::vec2(ROUND_BUTTON)},
                         UiPalette::PANEL, "disc");
    // The icon takes no raycasts, so a press on it reaches the disc, which carries the button.
    UiFactory::Image(disc.GetSceneObject(), "Icon", {.size = glm::vec2(ROUND_BUTTON * 0.62f)}, UiPalette::INK,
                     UiIcons::PAUSE)
        .raycastTarget = false;
    disc.GetSceneObject().AddComponent<Engine::UiButton>().onClick.Subscribe(pause,
                                                                             [&pause] { pause.Pause(); });
    pause.PauseButton = &disc.GetSceneObject();

    // Title and buttons are children of the panel, so one SetActive shows or hides them together.
    // The countdown label hangs under the root instead, because it counts while the panel is
    // hidden.
    Engine::SceneObject& panel =
        UiFactory::Image(root, "Panel", {.size = {2400, 4000}}, UiPalette::DIM).GetSceneObject();
    Engine::UiText& title = UiFactory::Text(panel, "Title", {.position = {0, 420}, .size = {700, 160}},
                                            PAUSED_TEXT, 110, UiPalette::WHITE);
    title.outlineColor = UiPalette::OUTLINE;
    // Rows 190 units apart with buttons 150 high leave gaps of 40.
    const struct {
        const char* name;
        const char* text;
        float y;
        glm::vec4 color;
        void (PauseController::*action)();
    } buttons[] = {
        {"ResumeButton", RESUME_TEXT, 160, UiPalette::GREEN, &PauseController::Resume},
        {"RestartButton", RESTART_TEXT, -30, UiPalette::BLUE, &PauseController::Restart},
        {"HomeButton", HOME_TEXT, -220, UiPalette::SILVER, &PauseController::Home},
    };
    for (const auto& b : buttons) {
        Engine::UiButton& button = UiFactory::Button(
            panel, b.name, {.position = {0, b.y}, .size = PANEL_BUTTON}, b.color, b.text, 64, UiPalette::INK);
        // The action is captured by value: the table is local to Create and gone by the time of a
        // click.
        button.onClick.Subscribe(pause, [&pause, action = b.action] { (pause.*action)(); });
    }
    panel.SetActive(false);
    pause.Panel = &panel;

    Engine::UiText& count = UiFactory::Text(root, "Countdown", {.position = {0, 260}, .size = {400, 320}}, "",
                                            280, UiPalette::WHITE);
    count.outlineColor = UiPalette::OUTLINE;
    count.outlineWidth = 0.04f;
    pause.CountdownLabel = &count;
    return pause;
}

void PauseController::Start() {
    GetScene().Extension<Engine::AppLifecycle>().onBackground.Subscribe(*this, [this] { OnBackground(); });
    Show(PauseButton, false);
}

bool PauseController::CanPause() const {
    const UIManager* ui = Core::Managers::UI();
    const GamePlay::WorldManager* world = Core::Managers::World();
    const GamePlay::Cars::CarController* car = world ? world->PlayerCar.Get() : nullptr;
    const GamePlay::Input::PlayerInputManager* input = Core::Managers::Input();
    if (!ui || ui->currentState != MenuUIState::IN_GAME || !world || !world->isUpdate || !car) {
        return false;
    }
    // A raceTimerCount of 0 still belongs to the countdown; a multiplayer race can be paused only
    // below zero.
    const bool countdown = world->isMultiplayerRace && world->raceTimerCount >= 0;
    // Any scale other than the play scale blocks the pause.
    const bool slowMotion = Engine::Time::timeScale() != Core::Constants::PLAY_TIME_SCALE;
    const bool gauge = input && input->isFinishControlls;
    return car->isActive && !car->isFinished && !car->isLose && !countdown && !slowMotion && !gauge;
}

void PauseController::Pause() {
    if (phase_ != Phase::Running || !CanPause()) {
        return;
    }
    phase_ = Phase::Paused;
    // This pause also settles a waiting one, so Update does not take it again after the resume.
    pendingPause_ = false;
    Engine::Time::SetPaused(true);
    // The finger that pressed pause must not steer on after the resume.
    if (auto* input = Core::Managers::Input()) {
        input->ResetInput();
    }
    ShowPanel(true);
}

// Time stays frozen here; CountDown lifts the freeze when it ends. The phase check keeps a second
// press from starting a second countdown.
void PauseController::Resume() {
    if (phase_ != Phase::Paused) {
        return;
    }
    phase_ = Phase::CountingDown;
    ShowPanel(false);
    StartRoutine(CountDown());
}

// Three steps of 0.5 s show 3, 2, 1 and release the race after 1.5 s. The wait uses real time
// because game time is stopped; without a label the delay still runs.
Engine::Routine PauseController::CountDown() {
    for (int count = COUNTDOWN_STEPS; count > 0; --count) {
        if (CountdownLabel) {
            CountdownLabel->text = std::to_string(count);
        }
        co_await Engine::WaitRealtime(COUNTDOWN_STEP);
    }
    Unfreeze();
}

void PauseController::Unfreeze() {
    StopAllRoutines();
    phase_ = Phase::Running;
    Engine::Time::SetPaused(false);
    if (CountdownLabel) {
        CountdownLabel->text.clear();
    }
    ShowPanel(false);
}

void PauseController::Restart() {
    // The same test as in Home: without it, a Home that refused would still be followed by the
    // click on the start button.
    if (!IsPaused() && !CanPause()) {
        return;
    }
    Home();
    // The home screen of the same race is up now; its start button begins the race again at once.
    const UIManager* ui = Core::Managers::UI();
    const HomeUI* home = ui ? ui->Home_UI.Get() : nullptr;
    if (auto* start =
            home && home->StartButton ? home->StartButton->GetComponent<Engine::UiButton>() : nullptr) {
        start->Click();
    }
}

void PauseController::Home() {
    // Passes from the panel, from the countdown and straight from driving, where the restart key
    // needs no pause first.
    if (!IsPaused() && !CanPause()) {
        return;
    }
    // Lifted before the restart button's handler runs, so the rebuilt race does not begin in
    // stopped time.
    Unfreeze();
    // The in-race restart button's own path: the race is abandoned, nothing is recorded, and the
    // same race is built again behind the home screen.
    const UIManager* ui = Core::Managers::UI();
    const InGameUI* inGame = ui ? ui->InGame_UI.Get() : nullptr;
    Engine::SceneObject* button = inGame ? inGame->RestartButton.Get() : nullptr;
    if (auto* restart = button ? button->GetComponent<Buttons::RestartButton>() : nullptr) {
        restart->OnButtonClick();
    }
}

void PauseController::ShowPanel(bool shown) {
    Show(Panel, shown);
}

void PauseController::OnBackground() {
    if (CanPause()) {
        Pause();
    } else if (phase_ == Phase::Running) {
        pendingPause_ = true;
    } else if (phase_ == Phase::CountingDown) {
        // Away again before the race moved: back to the panel.
        StopAllRoutines();
        if (CountdownLabel) {
            CountdownLabel->text.clear();
        }
        phase_ = Phase::Paused;
        ShowPanel(true);
    }
}

// At most one key acts per frame, in the order Restart, Back, Confirm. Back toggles between pause
// and resume; during the countdown it reaches Pause, which refuses.
void PauseController::ReadKeys() {
    const Engine::KeyInput& keys = GetScene().Extension<Engine::KeyInput>();
    if (keys.Pressed(Engine::KeyAction::Restart)) {
        Restart();
    } else if (keys.Pressed(Engine::KeyAction::Back)) {
        IsPanelShown() ? Resume() : Pause();
    } else if (keys.Pressed(Engine::KeyAction::Confirm) && IsPanelShown()) {
        Resume();
    }
}

void PauseController::Update() {
    ReadKeys();
    const auto* lifecycle = GetScene().FindExtension<Engine::AppLifecycle>();
    const bool away = lifecycle && lifecycle->InBackground();
    // A return to the app drops the waiting pause. Still away but not yet able to pause, it stays
    // for a later frame.
    if (pendingPause_ && (!away || !CanPause())) {
        pendingPause_ = away;
    } else if (pendingPause_) {
        Pause();
    }
    if (IsPaused() && !Core::Managers::UI()) {
        Unfreeze();
    }
    // Comes last, so a pause taken in this frame hides the button at once.
    Show(PauseButton, phase_ == Phase::Running && CanPause());
}

void PauseController::OnDisable() {
    // A race left some other way (a scene change) must not leave the game frozen.
    if (IsPaused()) {
        Unfreeze();
    }
}

}  // namespace UI::Misc
