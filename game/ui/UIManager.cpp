/*
 * Switches between the home, in-race and end screens and fades a cover image over them. Changes
 * come in through SetState or from the race world's start event. Both run the screen change first
 * and write currentState afterwards, because the change reads the old state to know which screen
 * to hide. Cover fades are tweens targeted at the cover image, and each new fade first kills the
 * earlier ones.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiImage.h"
#include "game/race/WorldManager.h"
#include "game/ui/EndGameUI.h"
#include "game/ui/HomeUI.h"
#include "game/ui/InGameUI.h"

namespace UI {

namespace {

// In seconds. A faded HideCover deactivates the cover 0.4 + 0.15 = 0.55 s after the call.
constexpr float HIDE_COVER_DELAY = 0.4f;
constexpr float HIDE_COVER_DURATION = 0.15f;
constexpr float SHOW_COVER_DURATION = 0.25f;

}  // namespace

void UIManager::Awake() {
    if (auto* world = GetComponent<GamePlay::WorldManager>()) {
        world->OnStartRace.Subscribe(*this, [this] {
            // Must run before the assignment below: InGame_State hides the home screen only while
            // currentState is still HOME_SCREEN.
            InGame_State();
            currentState = MenuUIState::IN_GAME;
        });
    }
}

void UIManager::SetState(MenuUIState state) {
    switch (state) {
        case MenuUIState::END_GAME:
            EndGame_State();
            break;
        case MenuUIState::IN_GAME:
            InGame_State();
            break;
        case MenuUIState::HOME_SCREEN:
            HomeScreen_State();
            break;
        case MenuUIState::NON:
            break;
    }
    // NON is recorded too, so a HOME_SCREEN that follows it does not call Hide on the end screen.
    currentState = state;
}

void UIManager::HomeScreen_State() {
    if (currentState == MenuUIState::END_GAME && EndGame_UI) {
        EndGame_UI->Hide();
    }
    if (Home_UI) {
        Home_UI->Show();
    }
    HideCover(nullptr, false);
}

void UIManager::InGame_State() {
    if (currentState == MenuUIState::HOME_SCREEN && Home_UI) {
        Home_UI->Hide();
    }
    if (InGame_UI) {
        InGame_UI->Show();
    }
}

void UIManager::EndGame_State() {
    if (EndGame_UI) {
        EndGame_UI->Show();
    }
}

void UIManager::HideCover(std::function<void()> OnCompleteCallback, bool immediately) {
    Engine::UiImage* cover = ScreenCover.Get();
    // This exit drops the callback, so a caller's next step must not depend on it when the cover
    // may already be inactive.
    if (!cover || !cover->GetSceneObject().ActiveSelf()) {
        return;
    }
    Engine::SceneObject& object = cover->GetSceneObject();
    Engine::TweenManager& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
    tweens.KillAll(cover);
    if (immediately) {
        cover->SetAlpha(0.0f);
        object.SetActive(false);
        return;
    }
    Engine::Handle<Engine::SceneObject> target(&object);
    tweens
        .To<float>([cover] { return cover->Alpha(); }, [cover](float a) { cover->SetAlpha(a); }, 0.0f,
                   HIDE_COVER_DURATION)
        .SetDelay(HIDE_COVER_DELAY)
        .SetTarget(cover)
        .SetLifetime(cover->Lifetime())
        .OnComplete([target, callback = std::move(OnCompleteCallback)] {
            if (target) {
                target->SetActive(false);
            }
            if (callback) {
                callback();
            }
        });
}

void UIManager::ShowCover(std::function<void()> OnCompleteCallback, bool immediately, float delay) {
    Engine::UiImage* cover = ScreenCover.Get();
    if (!cover) {
        return;
    }
    // Needed before the fade, since a finished HideCover leaves the object inactive with alpha 0.
    cover->GetSceneObject().SetActive(true);
    Engine::TweenManager& tweens = GetScene().Extension<Engine::TweenSystem>().Manager();
    // Removes a HideCover fade that is still waiting or running, so that two tweens do not pull
    // the alpha in opposite directions.
    tweens.KillAll(cover);
    if (immediately) {
        cover->SetAlpha(1.0f);
        return;
    }
    tweens
        .To<float>([cover] { return cover->Alpha(); }, [cover](float a) { cover->SetAlpha(a); }, 1.0f,
                   SHOW_COVER_DURATION)
        .SetDelay(delay)
        .SetTarget(cover)
        .SetLifetime(cover->Lifetime())
        .OnComplete([callback = std::move(OnCompleteCallback)] {
            if (callback) {
                callback();
            }
        });
}

}  // namespace UI
