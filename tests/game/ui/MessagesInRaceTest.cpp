#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/UiText.h"
#include "game/cars/CarController.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/core/TunableOverrides.h"
#include "game/race/WorldManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RaceRunner.h"
#include "game/ui/messages/MessageManager.h"
#include "game/ui/messages/WorldMessageController.h"
#include "support/game/FakePlatform.h"

namespace {

constexpr int MAX_FRAMES = 60 * 60;

/// Plays a race of the real game with the autopilot and collects every message text that shows.
class MessagesInRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetSink([](std::string_view) {});
        Core::LaunchOptions::autopilot = true;
    }
    void TearDown() override {
        Scenes::GameScenes::afterBuild = nullptr;
        Engine::Log::SetSink({});
    }

    /// With `pushOffOnce` the car is thrown off the road once it has passed the first checkpoint.
    void Play(int race, bool pushOffOnce) {
        Core::LaunchOptions::race = race;
        Scenes::GameScenes::afterBuild = [this, race](Engine::SceneObject& managers) {
            auto& runner = managers.AddComponent<Scenes::RaceRunner>();
            runner.firstRace = race;
            runner.lastRace = race;
            runner.out = &report;
        };
        Scenes::GameScenes::Register(scene);
        scene.LoadScene(Scenes::GameScenes::BOOTSTRAP);
        scene.EndFrame();
        bool pushed = !pushOffOnce;
        for (int i = 0; i < MAX_FRAMES && report.str().empty(); ++i) {
            scene.Step(1.0f / 60);
            const GamePlay::WorldManager* world = Core::Managers::World();
            GamePlay::Cars::CarController* car = world ? world->PlayerCar.Get() : nullptr;
            if (car && !pushed && car->isActive && car->lastCheckpoint == 1) {
                // Off the side of the road, as a bad turn would throw it.
                car->Body()->SetPosition(car->GetTransform().Position() +
                                         car->GetTransform().Right() * 60.0f);
                pushed = true;
            }
            Collect();
        }
        ASSERT_FALSE(report.str().empty()) << "race " << race << " did not end";
    }
    void Collect() {
        const UI::Messages::MessageManager* messages = Core::Managers::Messages();
        if (!messages) {
            return;
        }
        for (const auto& message : messages->WorldMessages) {
            if (message && message->GetSceneObject().ActiveSelf()) {
                worldTexts.insert(message->label->text);
            }
        }
        for (const auto& message : messages->UIMessages) {
            if (message && message->GetSceneObject().ActiveSelf()) {
                screenTexts.insert(message->MessageLabel->text);
            }
        }
    }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    std::ostringstream report;
    std::set<std::string> worldTexts;
    std::set<std::string> screenTexts;
};

TEST_F(MessagesInRaceTest, CoinsOfTheBonusTrackPopUpTheirPoints) {
    Play(5, false);
    ASSERT_FALSE(worldTexts.empty());
    for (const std::string& text : worldTexts) {
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text[0], '+') << text;
        EXPECT_GT(std::stoi(text.substr(1)), 0) << text;
    }
}

TEST_F(MessagesInRaceTest, FallingOffWithAutoRespawnSaysRespawning) {
    Core::LaunchOptions::cohort = "none";
    ASSERT_FALSE(Core::TunableOverrides::Add("AUTO_RESPAWN=true"));
    Play(11, true);
    EXPECT_EQ(screenTexts.count("RESPAWNING..."), 1u);
}

}  // namespace
