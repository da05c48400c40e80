/*
 * Steps a colour index kept in UserGameData and wraps it at both ends. Start reads the number of
 * colours and hooks up whichever arrows are set; both handlers do nothing while that number is
 * zero, and otherwise finish in SetColor, which saves the index before painting the player's car,
 * if there is one.
 */
#include "game/ui/misc/CarColorSelect.h"

#include "engine/ui/UiButton.h"
#include "game/cars/CarController.h"
#include "game/cars/CarSkinController.h"
#include "game/core/Managers.h"
#include "game/core/UserGameData.h"
#include "game/race/WorldManager.h"
#include "game/track/ColorManager.h"

namespace UI::Misc {

using Core::UserGameData;

void CarColorSelect::Start() {
    if (LeftButton) {
        LeftButton->onClick.Subscribe(*this, [this] { OnLeftButton(); });
    }
    if (RightButton) {
        RightButton->onClick.Subscribe(*this, [this] { OnRightButton(); });
    }
    const auto* colors = Core::Managers::Colors();
    carColorsCount = colors ? colors->GetCarColorsCount() : 0;
}

void CarColorSelect::OnLeftButton() {
    if (carColorsCount <= 0) {
        return;
    }
    UserGameData::carColorId -= 1;
    if (UserGameData::carColorId < 0) {
        UserGameData::carColorId = carColorsCount - 1;
    }
    SetColor();
}

void CarColorSelect::OnRightButton() {
    if (carColorsCount <= 0) {
        return;
    }
    // A saved index from a build with more colours wraps into range too.
    const int next = (UserGameData::carColorId + 1) % carColorsCount;
    // The remainder keeps the sign of a negative index: with 5 colours, a stored -3 gives -2 here,
    // which becomes 3.
    UserGameData::carColorId = next < 0 ? next + carColorsCount : next;
    SetColor();
}

void CarColorSelect::SetColor() {
    UserGameData::SaveCarData();
    const auto* world = Core::Managers::World();
    if (world && world->PlayerCar && world->PlayerCar->CarSkin()) {
        world->PlayerCar->CarSkin()->SetCarColor(UserGameData::carColorId);
    }
}

}  // namespace UI::Misc
