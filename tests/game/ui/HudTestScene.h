/*
 * Sets up the least a HUD widget needs to run, a scene with managers, a score and a stretched
 * canvas on a 1080 by 1920 screen, and steps it in 60 Hz frames.
 */
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"
#include "support/game/FakePlatform.h"

namespace TestSupport {

/// A scene with a score manager in the registry and a full-screen canvas for HUD widgets.
struct HudTestScene {
    static constexpr float FRAME = 1.0f / 60.0f;

    FakePlatform platform;
    Engine::Scene scene;
    // This and the members below are built from the scene or from one another, so their order of
    // declaration must stay.
    Engine::SceneObject& managers = scene.CreateObject("Managers");
    GamePlay::ScoreManager& score = managers.AddComponent<GamePlay::ScoreManager>();
    Engine::SceneObject& canvas = MakeCanvas();

    HudTestScene() {
        // Added last, when the score manager is already on the object for the registry to find.
        managers.AddComponent<Core::Managers>();
        scene.Extension<Engine::UiSystem>().SetScreenSize({1080.0f, 1920.0f});
    }
    // Runs whole frames and rounds a partial one up: 0.5 s gives 30 frames, 0.01 s gives one. The
    // small slack keeps summed float error from adding an extra frame.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) {
            scene.Step(FRAME);
        }
    }

private:
    Engine::SceneObject& MakeCanvas() {
        Engine::SceneObject& object = scene.CreateObject("Canvas");
        object.AddComponent<Engine::Canvas>();
        object.AddComponent<Engine::RectTransform>().Stretch();
        return object;
    }
};

}  // namespace TestSupport
