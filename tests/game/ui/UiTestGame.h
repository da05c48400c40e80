#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/core/LaunchOptions.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/scenes/GameScenes.h"
#include "game/score/ScoreManager.h"
#include "game/states/GameManager.h"
#include "game/states/_StatesBase.h"
#include "game/ui/EndGameUI.h"
#include "game/ui/HomeUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIManager.h"
#include "support/game/FakePlatform.h"

namespace UiTest {

/// The real gameplay scene booted headless on a fake platform, with helpers to run frames and to tap
/// screen elements through the touch input the way a finger would.
class UiTestGame {
public:
    UiTestGame() {
        Engine::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
    }
    ~UiTestGame() { Engine::Log::SetSink({}); }

    /// Boots into the home screen of the saved (or launch-option) race.
    void Boot() {
        Scenes::GameScenes::Register(scene);
        scene.LoadScene(Scenes::GameScenes::BOOTSTRAP);
        scene.EndFrame();
        for (int i = 0; i < 120 && !InState("GamePlayState"); ++i) {
            Frame();
        }
        Frame();
    }
    void Frame() { scene.Step(1.0f / 60); }
    /// Runs frames for `seconds` of game time.
    void RunFor(float seconds) {
        const float end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end) {
            Frame();
        }
    }
    bool InState(const char* name) const {
        const Core::GameManager* game = Core::Managers::Game();
        return game && game->State() && game->State()->ToString() == name;
    }
    /// A press and release at the centre of `object` on screen, then one frame.
    void Tap(const Engine::SceneObject& object) {
        const glm::vec2 centre = object.GetComponent<Engine::RectTransform>()->ScreenBounds().Center();
        auto& touch = scene.Extension<Engine::TouchInput>();
        touch.Press(0, centre);
        touch.Release(0, centre);
        Frame();
    }

    /// The run's launch options; set them before Boot.
    Core::LaunchOptions& Launch() { return scene.Extension<Core::LaunchOptions>(); }
    UI::UIManager& Ui() const { return *Core::Managers::UI(); }
    UI::HomeUI& Home() const { return *Ui().Home_UI; }
    UI::InGameUI& InGame() const { return *Ui().InGame_UI; }
    UI::EndGameUI& End() const { return *Ui().EndGame_UI; }
    GamePlay::ScoreManager& Score() const { return *Core::Managers::Score(); }
    GamePlay::WorldManager& World() const { return *Core::Managers::World(); }
    int Saved(const char* key) const { return platform.database->GetInt(key, -1); }

    std::vector<std::string> log;
    TestSupport::FakePlatform platform;
    Engine::Scene scene;
};

}  // namespace UiTest
