/*
 * Places a text label at a car, turns it to the camera and, for the player, writes the current
 * place into it. Init sets style, scale and position, Show makes it visible with a growing scale,
 * and UpdateLabel has to be called repeatedly to follow the car. A bot's text is set in Init; the
 * player's comes only from UpdateLabel.
 */
#include "game/cars/PlayerLabelController.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/TextLabel.h"
#include "engine/tween/TweenSystem.h"
#include "game/camera/CameraManager.h"
#include "game/core/Managers.h"

namespace GamePlay::Cars {

namespace {
// Starting scale set by Init, from which Show grows the label to full size.
constexpr float kInitScale = 0.65f;
constexpr float kPlayerFontSize = 18.0f;
constexpr float kBotFontSize = 12.5f;
/// Where the player's place stands over its car: just above the roof, low enough that it reads as the
/// car's own and not as a sign on the road ahead.
constexpr glm::vec3 kPlayerShift{0.0f, 2.4f, 0.1f};
/// The player's place outranks the names of bots driving past it.
constexpr int kPlayerPriority = 1;
}  // namespace

void PlayerLabelController::Awake() {
    if (const auto* cam = Core::Managers::Cam()) {
        if (Engine::Transform* main = cam->MainCamTransform()) {
            camTransform = &main->GetSceneObject();
        }
    }
}

void PlayerLabelController::Init(const glm::vec3& carPos, bool _isPlayer, const std::string& name) {
    isPlayer = _isPlayer;
    if (PlaceLabel) {
        PlaceLabel->GetTransform().SetLocalPosition(isPlayer ? kPlayerShift : shift);
        PlaceLabel->priority = isPlayer ? kPlayerPriority : 0;
    }
    GetTransform().SetLocalScale(glm::vec3(kInitScale));
    GetTransform().SetPosition(carPos);
    GetTransform().SetEulerAngles({0, 180, 0});
    if (isPlayer) {
        if (PlaceLabel) {
            PlaceLabel->size = kPlayerFontSize;
        }
        // Init gives the player's label no text, so it stays hidden until Show.
        Hide();
        return;
    }
    if (PlaceLabel) {
        PlaceLabel->size = kBotFontSize;
        PlaceLabel->text = name;
    }
    GetSceneObject().SetActive(true);
}

void PlayerLabelController::Hide() {
    GetSceneObject().SetActive(false);
}

void PlayerLabelController::Show(bool delayed) {
    GetSceneObject().SetActive(true);
    GetScene().Extension<Engine::TweenSystem>().ScaleTo(GetSceneObject(), glm::vec3(1), 2.0f);
    if (delayed && PlaceLabel) {
        // The scale starts growing at once, while the text itself appears a second later.
        PlaceLabel->GetSceneObject().SetActive(false);
        StartRoutine(ShowDelayed());
    }
}

Engine::Routine PlayerLabelController::ShowDelayed() {
    co_await Engine::Wait(1.0f);
    if (PlaceLabel) {
        PlaceLabel->GetSceneObject().SetActive(true);
    }
}

void PlayerLabelController::UpdateLabel(const glm::vec3& carPos, int place) {
    GetTransform().SetPosition(carPos);
    if (camTransform) {
        GetTransform().LookAt(camTransform->GetTransform().Position());
    }
    if (!isPlayer) {
        return;
    }
    // placeDelay counts updates in a row that differ from lastPlace, whichever place they bring; a
    // return to lastPlace clears it. With lastPlace 3, three updates at place 2 leave the text
    // alone and the fourth writes it.
    if (place == lastPlace) {
        placeDelay = 0;
        return;
    }
    placeDelay += 1;
    if (placeDelay < 4) {
        return;
    }
    lastPlace = place;
    placeDelay = 0;
    if (PlaceLabel) {
        // Places from 4 up share the last suffix: for 7, the index 6 clamps to 3, giving "7th".
        PlaceLabel->text =
            std::to_string(place) + PlaceSuffixes[static_cast<size_t>(std::clamp(place - 1, 0, 3))];
    }
}

}  // namespace GamePlay::Cars
