/*
 * Switches the three parts of the home screen on and off, skipping handles that are not set, and
 * passes the start press on to WorldManager; without one the press does nothing.
 */
#include "game/ui/HomeUI.h"

#include "engine/core/SceneObject.h"
#include "game/core/ABTesting.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"

namespace UI {

namespace {

void SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

void HomeUI::Show() {
    SetActive(StartButton, true);
    SetActive(ButtonsBlock, true);
    // The flag is passed as the state, so with it off Show also hides a badge left on.
    SetActive(MultiplayerBlock, Core::ABTesting::IS_MULTIPLAYER);
}

void HomeUI::Hide() {
    SetActive(StartButton, false);
    SetActive(ButtonsBlock, false);
    SetActive(MultiplayerBlock, false);
}

void HomeUI::OnStartButton() {
    if (auto* world = Core::Managers::World()) {
        world->StartRace(true);
    }
}

}  // namespace UI
