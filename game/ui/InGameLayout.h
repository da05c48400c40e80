#pragma once

namespace Engine {
class SceneObject;
}

namespace UI {

class InGameUI;

/// The in-race screen as built in code: the score at the top, the countdown in the middle, the
/// restart button at the top right, the best score under the level bar, and the HUD widgets.
class InGameLayout {
public:
    static constexpr const char* RESTART_TEXT = "重来";

    static InGameUI& Build(Engine::SceneObject& canvas);
};

}  // namespace UI
