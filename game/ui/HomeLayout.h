#pragma once

namespace Engine {
class SceneObject;
}

namespace UI {

class HomeUI;

/// The home screen as built in code: the start button at the bottom, the name field above it, the
/// colour arrows at the sides, the settings gear at the top left and the multiplayer badge.
class HomeLayout {
public:
    static constexpr const char* START_TEXT = "开始";
    static constexpr const char* NAME_PLACEHOLDER = "输入你的名字";
    static constexpr const char* MULTIPLAYER_TEXT = "在线对战";

    /// Builds the screen under `canvas` and returns its HomeUI.
    static HomeUI& Build(Engine::SceneObject& canvas);

private:
    static void BuildSettings(Engine::SceneObject& block);
    static void BuildColorSelect(Engine::SceneObject& block);
    static void BuildNameInput(Engine::SceneObject& block);
};

}  // namespace UI
