/*
 * Restores the window size through AppWindow and writes later resizes back to UserGameData. Start
 * subscribes to resizes, and Update makes the one request for the saved size.
 */
#include "game/services/WindowSizeKeeper.h"

#include "engine/core/Scene.h"
#include "engine/runtime/AppWindow.h"
#include "game/core/UserGameData.h"

namespace Services {

void WindowSizeKeeper::Start() {
    GetScene().Extension<Engine::AppWindow>().onResized.Subscribe(*this, [this](glm::ivec2 size) {
        // Each resize cancels the previous wait, so only the last size of a drag is saved.
        StopAllRoutines();
        StartRoutine(SaveWhenSettled(size));
    });
}

void WindowSizeKeeper::Update() {
    // Not in Start: the save is read in the game manager's Start, which may come later.
    if (requested_) {
        return;
    }
    requested_ = true;
    // A zero in either dimension means no request is made.
    if (Core::UserGameData::windowWidth > 0 && Core::UserGameData::windowHeight > 0) {
        GetScene().Extension<Engine::AppWindow>().RequestSize(
            {Core::UserGameData::windowWidth, Core::UserGameData::windowHeight});
    }
}

Engine::Routine WindowSizeKeeper::SaveWhenSettled(glm::ivec2 size) {
    co_await Engine::WaitRealtime(SETTLE_SECONDS);
    // A resize that ends at the saved size costs no write.
    if (size.x == Core::UserGameData::windowWidth && size.y == Core::UserGameData::windowHeight) {
        co_return;
    }
    Core::UserGameData::windowWidth = size.x;
    Core::UserGameData::windowHeight = size.y;
    Core::UserGameData::SaveSettings();
}

}  // namespace Services
