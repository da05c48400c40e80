#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {
class CanvasGroup;
class UiText;
}  // namespace Engine

namespace UI {
namespace Buttons {
class LevelContinueDialog;
}
namespace Misc {
class MultiplayerFinishBlock;
}

/// The end-of-race screen: the level-completed panel, the level-failed panel (or the continue
/// dialog), or the multiplayer results, faded in as one.
class EndGameUI : public Engine::Component {
public:
    static constexpr float FADE_IN = 0.35f;

    Engine::Handle<Engine::SceneObject> LevelCompleted;
    Engine::Handle<Engine::SceneObject> LevelFailed;
    Engine::Handle<Buttons::LevelContinueDialog> LevelContinue;
    Engine::Handle<Misc::MultiplayerFinishBlock> MultiplayerFinish;
    Engine::Handle<Engine::CanvasGroup> Content;
    /// On the completed panel; rich text.
    Engine::Handle<Engine::UiText> MessageLabel;

    /// Chooses the panel for the race that just ended and fades the screen in.
    void Show();
    void Hide();

    void OnMultiplayerFinish(bool isWin);
    /// The failed panel, or the continue dialog when the score allows a continue.
    void OnLevelFailed();
    /// `offerContinue` picks the continue dialog over the failed panel.
    void ShowFailed(bool offerContinue);
    void OnLevelComplete();

    /// The completed panel's text for race `race`.
    static std::string CompletedMessage(int race);
};

}  // namespace UI
