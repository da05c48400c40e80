/*
 * Plays races through the real interface as a small state machine that Update advances. It taps
 * start, counts fixed steps while the race runs, writes a JSON line when the game-over state
 * appears, and then taps its way off the end screen. GoOn sits between the report and that tap and
 * chooses the next race, another try or a skip. A tap counts only once the game's own state shows
 * its effect; until then the phase stays and the next Update tries again. The event counters
 * restart whenever the world is set up and are read in Report.
 */
#include "game/scenes/RaceRunner.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/cars/CarController.h"
#include "game/cars/OpponentAI.h"
#include "game/cars/PositionController.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"
#include "game/states/GameManager.h"
#include "game/states/GameOverState.h"
#include "game/states/GamePlayState.h"
#include "game/track/TrackManager.h"
#include "game/ui/EndGameUI.h"
#include "game/ui/HomeUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/misc/MultiplayerFinishBlock.h"

namespace Scenes {

namespace {

// The finger the runner taps with; the desktop's mouse is finger 0 as well.
constexpr int TAP_FINGER = 0;

// Compares the current state by name. It is false while the manager or its state does not exist
// yet, so Update can ask from the first frame on.
bool InState(const char* name) {
    const Core::GameManager* game = Core::Managers::Game();
    return game && game->State() && game->State()->ToString() == name;
}

// A place of 50 is written as null; any other value, such as 2, is written as the number.
nlohmann::json Place(int finishPlace) {
    return finishPlace == 50 ? nlohmann::json(nullptr) : nlohmann::json(finishPlace);
}

// Maps car ids, as strings, to finish places, with the player under "0". A multiplayer race with
// the player second and opponent 1 first gives {"0": 2, "1": 1}. A single-player race has no
// places to read, so a win gives 1 and a loss null.
nlohmann::json Places(GamePlay::WorldManager& world, bool won) {
    nlohmann::json places = nlohmann::json::object();
    if (!world.isMultiplayerRace) {
        places["0"] = won ? nlohmann::json(1) : nlohmann::json(nullptr);
        return places;
    }
    if (world.PlayerCar && world.PlayerCar->RaceData()) {
        places["0"] = Place(world.PlayerCar->RaceData()->finishPlace);
    }
    for (const auto& opponent : world.Opponents) {
        // Opponents that are not active players are left out, so a null place belongs to a car
        // that took part.
        if (opponent && opponent->isActivePlayer && opponent->RaceData()) {
            places[std::to_string(opponent->id)] = Place(opponent->RaceData()->finishPlace);
        }
    }
    return places;
}

}  // namespace

void RaceRunner::Awake() {
    GamePlay::WorldManager* world = Core::Managers::World();
    GamePlay::ScoreManager* score = Core::Managers::Score();
    if (!world || !score) {
        return;
    }
    // Listening again at each world setup starts every attempt from zero. If either manager is
    // missing in Awake, the counters keep their defaults.
    world->OnInitWorld.Subscribe(*this, [this, world, score] { stats_.Listen(*this, *world, *score); });
}

// Counts simulation steps of the race alone, so the figure does not depend on how many frames were
// drawn.
void RaceRunner::FixedUpdate() {
    if (phase_ == Phase::Racing) {
        steps_++;
    }
}

void RaceRunner::Update() {
    // One phase at most is handled per Update. Done matches no branch, so the runner then stays
    // idle.
    if (phase_ == Phase::WaitingForStart && InState("GamePlayState")) {
        PressStart();
    } else if (phase_ == Phase::Racing && InState("GameOverState")) {
        Report();
    } else if (phase_ == Phase::LeavingEndScreen) {
        PressEndScreenButton();
    }
}

bool RaceRunner::Tap(Engine::SceneObject* button) {
    const auto* ui = button ? button->GetComponent<Engine::UiButton>() : nullptr;
    const auto* rect = button ? button->GetComponent<Engine::RectTransform>() : nullptr;
    if (!ui || !rect || !ui->IsInteractable()) {
        return false;
    }
    const glm::vec2 centre = rect->ScreenBounds().Center();
    auto& touch = GetScene().Extension<Engine::TouchInput>();
    // Press and release go out in the same call at the same point. The callers read the game's
    // state right after Tap returns, so they depend on the touch being handled at once; true means
    // only that the tap was sent.
    touch.Press(TAP_FINGER, centre);
    touch.Release(TAP_FINGER, centre);
    return true;
}

void RaceRunner::PressStart() {
    UI::UIManager* ui = Core::Managers::UI();
    // A button that is missing or not interactable yet is a silent wait. Only a tap that was sent
    // without starting the race is logged.
    if (!ui || !ui->Home_UI || !Tap(ui->Home_UI->StartButton.Get())) {
        return;
    }
    if (ui->currentState != UI::MenuUIState::IN_GAME) {
        // This path can repeat every frame, so a run of misses is logged once. The next success
        // clears the flag.
        if (!tapMissLogged_) {
            Engine::Log::Write("races: the tap on the start button did not start the race; trying again");
            tapMissLogged_ = true;
        }
        return;
    }
    tapMissLogged_ = false;
    // Steps and both clocks start only after the start is confirmed, which keeps waiting on the
    // home screen out of the report. Game time and wall time are kept apart because they can run
    // at different speeds.
    phase_ = Phase::Racing;
    steps_ = 0;
    startTime_ = Engine::Time::time();
    wallStart_ = std::chrono::steady_clock::now();
}

void RaceRunner::Report() {
    GamePlay::ScoreManager& score = *Core::Managers::Score();
    GamePlay::WorldManager& world = *Core::Managers::World();
    const RaceStats& stats = stats_;
    // After a win in race 5, currentRace is already 6 and the line reports 5; after a loss it is
    // still 5 and is reported as it is.
    const bool won = score.isWin;
    // The end-of-game step has already moved the race number past a won race.
    const int race = won ? score.currentRace - 1 : score.currentRace;
    const auto* track = world.Track.Get();
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart_).count();
    // The line is built before GoOn changes attempt_, so it carries the number of the attempt that
    // just ended.
    nlohmann::json line = {
        {"race", race},
        {"attempt", attempt_},
        {"cohort", Core::Managers::Game()->Cohort()},
        {"multiplayer", world.isMultiplayerRace},
        {"players", world.activePlayersCount},
        {"bonus", score.isBonusTrack},
        {"platformBonus", score.isPlatformBonusTrack},
        {"roadSize", track ? track->roadSize() : 0.0f},
        {"result", won ? "won" : "lost"},
        {"finishPlace", score.finishPlace},
        {"places", Places(world, won)},
        {"score", static_cast<int>(score.currentScores)},
        {"bestScore", score.bestScores},
        {"simSeconds", Engine::Time::time() - startTime_},
        {"wallMs", wallMs},
        {"steps", steps_},
        {"fell", stats.fell},
        {"respawned", stats.respawned},
        {"coins", stats.coins},
        {"perfectDrifts", stats.perfectDrifts},
        {"fevers", stats.fevers},
        {"botShortcuts", stats.botShortcuts},
        {"botsFell", stats.botsFell},
        {"jumpBlock", stats.jumpBlock >= 0 ? nlohmann::json(stats.jumpBlock) : nlohmann::json(nullptr)},
        {"jumpBonus", stats.jumpBonus},
        {"jumpLane", stats.jumpLane},
        {"jumpGauge", stats.jumpGauge},
    };
    // The replace handler substitutes invalid UTF-8 where the default would throw. Flushing each
    // line keeps finished attempts in the output if the run stops early.
    if (out) {
        *out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    }
    GoOn(won);
}

void RaceRunner::GoOn(bool won) {
    const GamePlay::ScoreManager& score = *Core::Managers::Score();
    const int race = won ? score.currentRace - 1 : score.currentRace;
    won_ = won;
    skip_ = false;
    // With MAX_TRIES at 3, two losses raise attempt_ from 1 to 3. The third makes it 4, which
    // requests a skip and puts the count back to 1 for the next race.
    if (won) {
        attempt_ = 1;
    } else if (++attempt_ > MAX_TRIES) {
        skip_ = true;
        attempt_ = 1;
    }
    // After a plain loss attempt_ is at least 2, so 1 without a win means the race was given up.
    // With lastRace 5, a first loss in race 5 leaves attempt_ at 2 and the run goes on.
    finished_ = (won || attempt_ == 1) && race >= lastRace;
    // After the last race only a skip still has something to save.
    if (finished_ && !skip_) {
        phase_ = Phase::Done;
        if (onDone) {
            onDone();
        }
        return;
    }
    phase_ = Phase::LeavingEndScreen;
    PressEndScreenButton();
}

Engine::SceneObject* RaceRunner::EndScreenButton(bool won, bool skip) const {
    const UI::UIManager* ui = Core::Managers::UI();
    const UI::EndGameUI* end = ui ? ui->EndGame_UI.Get() : nullptr;
    const GamePlay::WorldManager* world = Core::Managers::World();
    const GamePlay::ScoreManager* score = Core::Managers::Score();
    if (!end || !world || !score) {
        return nullptr;
    }
    // The results table replaces the completed and failed panels only when both conditions hold.
    // It ignores `skip`, which PressEndScreenButton handles before asking for the button.
    if (world->isMultiplayerRace && score->isFinished) {
        const UI::Misc::MultiplayerFinishBlock* block = end->MultiplayerFinish.Get();
        if (!block) {
            return nullptr;
        }
        return won ? block->NextRaceButton.Get() : block->RestartButton.Get();
    }
    if (won) {
        return end->LevelCompleted ? end->LevelCompleted->Find("NextButton") : nullptr;
    }
    return end->LevelFailed ? end->LevelFailed->Find(skip ? "SkipButton" : "RetryButton") : nullptr;
}

void RaceRunner::PressEndScreenButton() {
    GamePlay::WorldManager& world = *Core::Managers::World();
    GamePlay::ScoreManager& score = *Core::Managers::Score();
    const bool results = world.isMultiplayerRace && score.isFinished;
    // The results table has no skip button: skip the way its video reward would, then move on
    // through the try-again button, which then builds the next race.
    if (skip_ && results && !skippedByHand_) {
        // This method runs again on each Update until the tap works, so the flag keeps one skip
        // from becoming several.
        score.SkipRace();
        skippedByHand_ = true;
    }
    // The state is read after the tap, so success means that the gameplay state is back.
    if (!Tap(EndScreenButton(won_, skip_)) || !InState("GamePlayState")) {
        if (!tapMissLogged_) {
            Engine::Log::Write("races: the tap on the end screen did not leave it; trying again");
            tapMissLogged_ = true;
        }
        return;
    }
    tapMissLogged_ = false;
    skippedByHand_ = false;
    // Only a skipped last race gets here with finished_ set, because GoOn ends the run directly
    // after a win in it.
    if (finished_) {
        phase_ = Phase::Done;
        if (onDone) {
            onDone();
        }
        return;
    }
    phase_ = Phase::WaitingForStart;
}

}  // namespace Scenes
