/*
 * Plays a full multiplayer race and steps in from the callback that runs on each frame: it pauses
 * the race, watches it and lets it go on. One test compares car positions and the clock through a
 * long pause and its countdown, and one asks for a pause during the start countdown. The last two
 * leave the paused race by restart or home. Each run must still end with a report, which shows
 * that the pause left nothing stuck.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/KeyInput.h"
#include "engine/runtime/AppLifecycle.h"
#include "game/cars/CarController.h"
#include "game/cars/OpponentAI.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/core/Platform.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/misc/PauseController.h"
#include "support/game/AutopilotRace.h"
#include "support/game/FakePlatform.h"

namespace {

using GamePlay::Cars::CarController;
using UI::Misc::PauseController;

constexpr int MULTIPLAYER_RACE = 12;
constexpr float PAUSE_AT = 8.0f;
constexpr int PAUSED_FRAMES = 300;
// The countdown's length in seconds times 60 frames a second, cut to a whole number, plus two
// spare frames.
constexpr int COUNTDOWN_FRAMES =
    static_cast<int>(PauseController::COUNTDOWN_STEP * PauseController::COUNTDOWN_STEPS * 60.0f) + 2;

// The player's car comes first and the tests rely on that index. Empty opponent slots are skipped.
// Two results are equal just when they hold as many cars and each coordinate matches exactly, so
// the smallest drift during a pause shows.
std::vector<glm::vec3> CarPositions() {
    std::vector<glm::vec3> positions;
    const GamePlay::WorldManager* world = Core::Managers::World();
    positions.push_back(world->PlayerCar->GetTransform().Position());
    for (const auto& bot : world->Opponents) {
        if (bot) {
            positions.push_back(bot->GetTransform().Position());
        }
    }
    return positions;
}

/// A real multiplayer race with the autopilot, paused once mid-race and resumed; what the race does
/// while paused is written down frame by frame.
class PauseRaceTest : public ::testing::Test {
protected:
    void SetUp() override { game.Launch().cohort = "multiplayer_1v3"; }

    PauseController& Pause() {
        Engine::SceneObject* object = game.GetScene().FindObject("Pause");
        return *object->GetComponent<PauseController>();
    }

    // Restart and home go by the in-race restart button's own path: nothing is recorded and the
    // same race is built again behind the home screen; restart then starts it as the start button does.
    void LeaveMidRace(void (PauseController::*leave)(), UI::MenuUIState state) {
        // Both flags live outside the callback because they must last from one frame to the next.
        bool left = false;
        bool pressedStart = false;
        const nlohmann::json report = game.Play(MULTIPLAYER_RACE, [&](CarController& car) {
            PauseController& pause = Pause();
            // Home stops at the home screen, so someone has to press start for the race to be
            // played to its end. The second flag keeps it to a single press.
            if (left && !pressedStart && Core::Managers::UI()->currentState == UI::MenuUIState::HOME_SCREEN) {
                // Space on the home screen is its start button.
                game.GetScene().Extension<Engine::KeyInput>().Press(Engine::KeyAction::Confirm);
                pressedStart = true;
            }
            // Waits until the race is well under way and a pause is allowed. Once the race has
            // been left, this return also keeps the replay from being paused.
            if (left || Engine::Time::time() < PAUSE_AT || !pause.CanPause()) {
                return;
            }
            pause.Pause();
            ASSERT_TRUE(pause.IsPanelShown());
            (pause.*leave)();
            left = true;
            // Leaving has to lift the pause at once, or the race built next would stand still.
            EXPECT_FALSE(Engine::Time::paused());
            EXPECT_FALSE(pause.IsPaused());
            EXPECT_EQ(Core::Managers::UI()->currentState, state);
            EXPECT_EQ(Core::Managers::Score()->currentRace, MULTIPLAYER_RACE) << "nothing was recorded";
            EXPECT_LT(car.GetTransform().Position().z, 60.0f) << "back on the grid";
        });
        EXPECT_TRUE(left);
        // A report can come only from the replay, since the first run was broken off.
        EXPECT_FALSE(report.is_null()) << "the race played again to its end";
    }

    TestSupport::FakePlatform platform;
    TestSupport::AutopilotRace game;
};

TEST_F(PauseRaceTest, LeavingTheScreenFreezesTheRaceAndTheResumeCarriesOnAfterTheCountdown) {
    // Negative until the pause begins, then the frame it began on. The later checks count from it.
    int pausedFrame = -1;
    int frame = 0;
    std::vector<glm::vec3> frozen;
    float frozenTime = 0;
    bool moved = false;
    nlohmann::json report = game.Play(MULTIPLAYER_RACE, [&](CarController&) {
        frame++;
        PauseController& pause = Pause();
        auto& lifecycle = game.GetScene().Extension<Engine::AppLifecycle>();
        // The first test of the sign makes this happen once, so a second pause cannot move the
        // reference frame.
        if (pausedFrame < 0 && Engine::Time::time() >= PAUSE_AT && pause.CanPause()) {
            lifecycle.SetBackground(true);
            ASSERT_TRUE(pause.IsPanelShown()) << "the app left the screen: the race pauses";
            pausedFrame = frame;
            // Taken in the same callback as the pause, so there is no frame in between in which a
            // car could move on.
            frozen = CarPositions();
            frozenTime = Engine::Time::time();
            return;
        }
        if (pausedFrame < 0) {
            return;
        }
        const int since = frame - pausedFrame;
        // The app comes back early, which leaves 290 of the 300 frames to show that the panel
        // waits for the player.
        if (since == 10) {
            lifecycle.SetBackground(false);
        }
        if (since <= PAUSED_FRAMES) {
            ASSERT_TRUE(pause.IsPanelShown())
                << "coming back does not resume by itself (frame " << since << ")";
            ASSERT_EQ(CarPositions(), frozen) << "frame " << since << " of the pause";
            ASSERT_FLOAT_EQ(Engine::Time::time(), frozenTime);
            // The sound is given one more frame to stop and is checked from the second paused
            // frame on.
            if (since > 1) {
                ASSERT_TRUE(Core::Platform::Audio().Paused()) << "the sound holds with the race";
            }
        }
        if (since == PAUSED_FRAMES) {
            // Enter on a keyboard, as the panel's resume button.
            game.GetScene().Extension<Engine::KeyInput>().Press(Engine::KeyAction::Confirm);
        }
        // A few frames at either end are left out, since the key press needs a moment to act and
        // the countdown's last frame is not exact.
        if (since > PAUSED_FRAMES + 1 && since < PAUSED_FRAMES + COUNTDOWN_FRAMES - 2) {
            ASSERT_TRUE(pause.IsPaused()) << "the countdown holds the race";
            ASSERT_EQ(CarPositions(), frozen);
        }
        // Looked at once, 30 frames after the countdown should be over, when the car has had time
        // to move.
        if (since == PAUSED_FRAMES + COUNTDOWN_FRAMES + 30) {
            EXPECT_FALSE(pause.IsPaused());
            moved = CarPositions()[0] != frozen[0];
        }
    });
    ASSERT_FALSE(report.is_null()) << "the race ends after the pause";
    EXPECT_GT(pausedFrame, 0) << "the race never allowed a pause";
    EXPECT_TRUE(moved) << "the player's car drives on after the resume";
    EXPECT_FALSE(Engine::Time::paused());
    EXPECT_FALSE(Core::Platform::Audio().Paused()) << "the sound plays on with the race";
}

TEST_F(PauseRaceTest, TheCountdownAtTheStartTakesNoPauseButAPauseAskedForThenComesWithTheRace) {
    bool sawCountdown = false;
    bool pausedAfterCountdown = false;
    bool asked = false;
    nlohmann::json report = game.Play(MULTIPLAYER_RACE, [&](CarController&) {
        const GamePlay::WorldManager* world = Core::Managers::World();
        PauseController& pause = Pause();
        auto& lifecycle = game.GetScene().Extension<Engine::AppLifecycle>();
        // The count drops below zero when the race is let go, so zero still belongs to the
        // countdown.
        const bool countdown = world->isUpdate && world->raceTimerCount >= 0;
        if (countdown) {
            EXPECT_FALSE(pause.PauseButton->ActiveSelf()) << "no pause button in the start countdown";
        }
        if (countdown && !asked) {
            sawCountdown = true;
            asked = true;
            // The app stays in the background from here until the pause panel appears, so the
            // request has to outlast the countdown.
            lifecycle.SetBackground(true);
            EXPECT_FALSE(pause.IsPaused()) << "the start countdown runs on for every car alike";
        }
        if (asked && !countdown && !pausedAfterCountdown && pause.IsPanelShown()) {
            pausedAfterCountdown = true;
            EXPECT_LT(world->raceTimerCount, 0);
            lifecycle.SetBackground(false);
            // Without this the race would stay paused and never reach its end.
            pause.Resume();
        }
    });
    ASSERT_FALSE(report.is_null());
    EXPECT_TRUE(sawCountdown);
    EXPECT_TRUE(pausedAfterCountdown) << "still away when the countdown ended: the race pauses then";
}

TEST_F(PauseRaceTest, RestartLeavesThePausedRaceForTheSameRaceStartedAgain) {
    // The state is the one expected right after the call, before another frame has run.
    LeaveMidRace(&PauseController::Restart, UI::MenuUIState::IN_GAME);
}

TEST_F(PauseRaceTest, HomeLeavesThePausedRaceForTheSameRaceOnTheHomeScreen) {
    LeaveMidRace(&PauseController::Home, UI::MenuUIState::HOME_SCREEN);
}

}  // namespace
