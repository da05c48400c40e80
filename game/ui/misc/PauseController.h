#pragma once

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
class UiText;
}  // namespace Engine

namespace UI::Misc {

/// The race's pause. The pause button in the top-left corner, Esc, P or a pad's Start, and the app
/// leaving the screen (another app in front, the window minimised or unfocused, the page hidden)
/// freeze the race (Engine::Time's pause) and show a panel: resume, restart, home. Resume counts
/// down on real time before the race moves again, so the player is not thrown into a wall.
///
/// A race pauses only while the player drives it: not in the start countdown (nothing moves yet),
/// not in slow motion (the finish, whose result is decided) and not while the jump finish's gauge
/// takes taps (a pause would be free thinking time in a timed window). Leaving the screen in one of
/// those moments pauses as soon as the race allows, if the player is still away.
class PauseController : public Engine::Component {
public:
    /// Real seconds per step of the resume countdown, and its steps (3, 2, 1).
    static constexpr float COUNTDOWN_STEP = 0.5f;
    static constexpr int COUNTDOWN_STEPS = 3;

    Engine::Handle<Engine::SceneObject> PauseButton;
    Engine::Handle<Engine::SceneObject> Panel;
    Engine::Handle<Engine::UiText> CountdownLabel;

    /// Builds the button, the panel and the countdown under the in-race screen `screen`.
    static PauseController& Create(Engine::SceneObject& screen);

    /// The race is frozen (paused or counting down to the resume).
    bool IsPaused() const { return phase_ != Phase::Running; }
    /// The panel is up.
    bool IsPanelShown() const { return phase_ == Phase::Paused; }
    /// Whether a pause would be taken now.
    bool CanPause() const;

    void Pause();
    /// From the panel: the countdown, then the race goes on.
    void Resume();
    /// Abandons the race as the in-race restart button does.
    void Restart();
    /// Back to the home screen as the end screen's button does.
    void Home();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class Phase { Running, Paused, CountingDown };

    void OnBackground();
    void ReadKeys();
    /// Ends the freeze at once (leaving the race or the screen).
    void Unfreeze();
    void ShowPanel(bool shown);
    Engine::Routine CountDown();

    Phase phase_ = Phase::Running;
    /// The app left the screen when the race could not pause; taken once it can.
    bool pendingPause_ = false;
};

}  // namespace UI::Misc
