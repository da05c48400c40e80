/*
 * Runs the game flow on a real scene with a fake platform underneath: boot, cohort setup, state
 * changes and the analytics they send. Launch options live in a scene extension and are read
 * during boot or ABTestingSetup, so a test writes its cohort, race or overrides first and only
 * then starts anything. The cohort flags and constants are static, which means they outlast a
 * single setup call. Log lines land in the fixture's vector, where tests compare them as data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/ABTesting.h"
#include "game/core/Constants.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/core/TunableOverrides.h"
#include "game/core/UserGameData.h"
#include "game/scenes/GameScenes.h"
#include "game/score/ScoreManager.h"
#include "game/services/Analytics.h"
#include "game/states/GameManager.h"
#include "game/states/GameOverState.h"
#include "game/states/GamePlayState.h"
#include "game/states/MenuState.h"
#include "support/game/FakePlatform.h"

using Engine::ProgressionStatus;

namespace {

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so TearDown has to replace it before the
        // fixture goes away; otherwise the next logged line would write into a dead vector.
        Engine::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override { Engine::Log::SetSink({}); }

    // Steps frame by frame until the gameplay scene has made its game manager. The wait takes
    // about 42 frames at 1/60 s; the cap of 60 keeps a boot that never gets there from hanging the
    // test. Launch options must be set before this call.
    void Boot() {
        Scenes::GameScenes::Register(scene);
        scene.LoadScene(Scenes::GameScenes::BOOTSTRAP);
        scene.EndFrame();
        // 0.7 s of bootstrap wait, then the gameplay scene's first frame.
        for (int i = 0; i < 60 && !Core::Managers::Game(); ++i) {
            scene.Step(1.0f / 60);
        }
        scene.Step(1.0f / 60);
    }
    Core::LaunchOptions& Launch() { return scene.Extension<Core::LaunchOptions>(); }
    /// A game manager on an object of its own, outside the gameplay scene.
    Core::GameManager& LoneManager() { return scene.CreateObject("game").AddComponent<Core::GameManager>(); }

    // Declared first so it is destroyed last, after the scene and the platform.
    std::vector<std::string> log;
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
};

TEST_F(GameFlowTest, BootLoadsGamePlayAndEntersGamePlayState) {
    Boot();
    EXPECT_EQ(scene.ActiveSceneName(), "GamePlay");
    // Unscaled time is the one to compare, because the time scale is 1.35 by now and scaled time
    // no longer matches the stepped seconds.
    EXPECT_GE(Engine::Time::unscaledTime(), 0.7f);
    ASSERT_NE(Core::Managers::Game(), nullptr);
    ASSERT_NE(Core::Managers::Game()->State(), nullptr);
    EXPECT_EQ(Core::Managers::Game()->State()->ToString(), "GamePlayState");
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.35f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(Engine::Time::vSyncCount(), 0);
    // The whole log is compared, so one extra line anywhere during boot fails here. No cohort was
    // set, which makes this the default one.
    EXPECT_EQ(log, (std::vector<std::string>{"cohort = multiplayer_1v3_camera_angle_3rd"}));
    EXPECT_TRUE(Core::ABTesting::IS_MULTIPLAYER);
    EXPECT_TRUE(Core::ABTesting::CAMERA_VIEW_3RD);
    EXPECT_EQ(Core::Constants::MAX_OPPONENTS_COUNT, 3);
}

TEST_F(GameFlowTest, CohortTable) {
    struct Case {
        const char* cohort;
        bool multiplayer;
        int opponents;
        bool camera3rd;
        bool higherSpeed;
    };
    const Case cases[] = {
        {"multiplayer_1v3", true, 3, false, false},
        {"multiplayer_1v3_camera_angle_3rd", true, 3, true, false},
        {"multiplayer_1v3_higher_start_speed", true, 3, false, true},
        {"multiplayer_1v5", true, 5, false, false},
        {"none", false, 5, false, false},
    };
    // ABTestingSetup is called directly, with no boot or frame step, so one manager can serve all
    // the rows.
    Core::GameManager& manager = LoneManager();
    for (const Case& c : cases) {
        // Both resets are needed for each row: without them the third-person flag from the second
        // row could still be set when the third row expects it off.
        Core::ABTesting::Reset();
        Core::Constants::Reset();
        Launch().cohort = c.cohort;
        manager.ABTestingSetup();
        EXPECT_EQ(Core::ABTesting::IS_MULTIPLAYER, c.multiplayer) << c.cohort;
        EXPECT_EQ(Core::Constants::MAX_OPPONENTS_COUNT, c.opponents) << c.cohort;
        EXPECT_EQ(Core::ABTesting::CAMERA_VIEW_3RD, c.camera3rd) << c.cohort;
        EXPECT_EQ(Core::ABTesting::HIGHER_START_SPEED, c.higherSpeed) << c.cohort;
    }
    EXPECT_EQ(log.back(), "cohort = none");
}

TEST_F(GameFlowTest, OverridesApplyAfterTheCohort) {
    Core::TunableOverrides& overrides = Launch().overrides;
    // Add gives back a value that tests true when the text is refused, so success is the false
    // case here.
    ASSERT_FALSE(overrides.Add("MAX_OPPONENTS_COUNT=1"));
    ASSERT_FALSE(overrides.Add("END_LEVEL_JUMP=true"));
    // Four kinds of refusal: an unknown name, a word for a number, "yes" for a boolean, and a
    // fraction for an integer. The last one must also leave the earlier accepted value of 1 in
    // place.
    EXPECT_TRUE(overrides.Add("NOPE=1"));
    EXPECT_TRUE(overrides.Add("COINS_SIZE=big"));
    EXPECT_TRUE(overrides.Add("AUTO_RESPAWN=yes"));
    EXPECT_TRUE(overrides.Add("MAX_OPPONENTS_COUNT=2.5"));
    LoneManager().ABTestingSetup();
    // The default cohort sets 3 opponents, so reading 1 proves the override was applied after it.
    EXPECT_EQ(Core::Constants::MAX_OPPONENTS_COUNT, 1);
    EXPECT_TRUE(Core::ABTesting::END_LEVEL_JUMP);
}

TEST_F(GameFlowTest, LaunchRaceReplacesTheSavedRaceWithoutWriting) {
    Launch().race = 12;
    Boot();
    EXPECT_EQ(Core::Managers::Score()->currentRace, 12);
    // The key must still be absent after boot: the launch race lives in memory and leaves the
    // player's saved progress alone.
    EXPECT_FALSE(platform.database->HasKey("cl"));
}

// Records the order of its activation calls. OnUpdate stays empty so that frames add nothing to
// the list.
class CountingState : public Core::_StatesBase {
public:
    std::vector<std::string> calls;
    void OnActivate() override { calls.push_back("activate"); }
    void OnDeactivate() override { calls.push_back("deactivate"); }
    void OnUpdate() override {}
    std::string ToString() const override { return "CountingState"; }
};

TEST_F(GameFlowTest, SetStateReentryDeactivatesThenActivates) {
    Engine::SceneObject& object = scene.CreateObject("game");
    auto& manager = object.AddComponent<Core::GameManager>();
    // SetState receives only a type, and finds this component on a child of the manager's object.
    auto& state = scene.CreateObject("states", &object).AddComponent<CountingState>();
    manager.SetState<CountingState>();
    // Setting the current state again is not a no-op: it is left and entered once more, which is
    // how a race restarts.
    manager.SetState<CountingState>();
    EXPECT_EQ(state.calls, (std::vector<std::string>{"activate", "deactivate", "activate"}));
    manager.SetState<Core::MenuState>();
    EXPECT_EQ(manager.State(), nullptr) << "a state with no component leaves no current state";
}

TEST_F(GameFlowTest, AnalyticsForWonLostAndRestartedRaces) {
    Launch().race = 7;
    Boot();
    auto* game = Core::Managers::Game();
    auto* score = Core::Managers::Score();
    auto* analytics = Core::Managers::Analytics();
    using Event = std::pair<ProgressionStatus, std::string>;

    analytics->OnStartGame();
    score->isWin = true;
    game->SetState<Core::GameOverState>();
    // Winning moves the race from 7 to 8 on entry to the game over state, yet the Complete event
    // below still names race 7, so the event has to take its number before the increase.
    EXPECT_EQ(score->currentRace, 8);
    game->SetState<Core::GamePlayState>();

    analytics->OnStartGame();
    score->isWin = false;
    // A loss keeps race 8, so the Fail event and the Start that follows it carry the same number.
    game->SetState<Core::GameOverState>();
    game->SetState<Core::GamePlayState>();

    analytics->OnStartGame();  // abandoned with the restart button: no end event
    game->SetState<Core::GamePlayState>();

    EXPECT_EQ(platform.analytics->events, (std::vector<Event>{
                                              {ProgressionStatus::Start, "raceNumber 7"},
                                              {ProgressionStatus::Complete, "raceNumber 7"},
                                              {ProgressionStatus::Start, "raceNumber 8"},
                                              {ProgressionStatus::Fail, "raceNumber 8"},
                                              {ProgressionStatus::Start, "raceNumber 8"},
                                          }));
}

}  // namespace
