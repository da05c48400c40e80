#pragma once

namespace Engine {
class SceneObject;
}

namespace UI {

class EndGameUI;

/// The end-of-race screen as built in code: centred panels over a light dim. Everything is left
/// active for the first wake; Arrange then hides what starts hidden.
class EndGameLayout {
public:
    static constexpr const char* FAILED_TEXT = "<size=110><color=#DB3F40>比赛失败</color></size>";
    static constexpr const char* RETRY_TEXT = "再试一次";
    static constexpr const char* SKIP_TEXT = "跳过";
    static constexpr const char* CONTINUE_TEXT = "继续比赛？";
    static constexpr const char* REVIVE_TEXT = "复活";
    static constexpr const char* DECLINE_TEXT = "不用了";

    static EndGameUI& Build(Engine::SceneObject& canvas);
    /// After the screen woke: the failed panel's skip button on, the screen off.
    static void Arrange(EndGameUI& screen);

private:
    static void BuildCompleted(EndGameUI& screen, Engine::SceneObject& content);
    static void BuildFailed(EndGameUI& screen, Engine::SceneObject& content);
    static void BuildContinue(EndGameUI& screen, Engine::SceneObject& content);
    static void BuildMultiplayer(EndGameUI& screen, Engine::SceneObject& content);
};

}  // namespace UI
