#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/MenuUIState.h"

namespace Engine {
class UiImage;
}

namespace UI {

class EndGameUI;
class HomeUI;
class InGameUI;

/// Owns the three screens of the screen canvas and the full-screen cover, and switches between the
/// screens on the UI state. Lives on the manager object (Managers::UI()).
class UIManager : public Engine::Component {
public:
    /// Follows the race world on the same object: its race start shows the in-race screen.
    void Awake() override;

    Engine::Handle<HomeUI> Home_UI;
    Engine::Handle<InGameUI> InGame_UI;
    Engine::Handle<EndGameUI> EndGame_UI;
    /// Full-screen image over the UI, faded out when the home screen shows.
    Engine::Handle<Engine::UiImage> ScreenCover;
    MenuUIState currentState = MenuUIState::NON;
    /// Raised when a button asks for a race: the next one, the same again, revived or skipped.
    Engine::Event<> OnRaceRequested;

    void RequestRace() { OnRaceRequested.Invoke(); }
    /// Shows the screens of `state` (NON shows nothing new) and records it.
    void SetState(MenuUIState state);
    /// Race start: the in-race screen replaces the home screen. The caller records IN_GAME itself.
    void InGame_State();
    /// Fades the cover out (0.15 s after 0.4 s) and deactivates it, then calls `OnCompleteCallback`;
    /// `immediately` hides it at once without the callback. Nothing when the cover is inactive.
    void HideCover(std::function<void()> OnCompleteCallback, bool immediately);
    /// Activates the cover and fades it in (0.25 s after `delay` s), then calls `OnCompleteCallback`;
    /// `immediately` shows it at once without the callback.
    void ShowCover(std::function<void()> OnCompleteCallback, bool immediately, float delay);

private:
    void HomeScreen_State();
    void EndGame_State();
};

}  // namespace UI
