#include "game/ui/misc/PlayerNameInput.h"

#include "engine/ui/UiInputField.h"
#include "game/cars/CarController.h"
#include "game/cars/PositionController.h"
#include "game/core/Managers.h"
#include "game/core/UserGameData.h"
#include "game/race/WorldManager.h"

namespace UI::Misc {

void PlayerNameInput::Awake() {
    PlayerName = GetComponent<Engine::UiInputField>();
    if (PlayerName) {
        PlayerName->onEndEdit.Subscribe(*this, [this](const std::string& name) { OnEnterName(name); });
    }
}

void PlayerNameInput::Start() {
    if (PlayerName) {
        PlayerName->SetText(Core::UserGameData::userName);
    }
}

void PlayerNameInput::OnEnterName(const std::string& name) {
    Core::UserGameData::SaveUserName(name);
    // The race entry read the old name when this race was set up; the results table shows the new one.
    const auto* world = Core::Managers::World();
    if (world && world->PlayerCar && world->PlayerCar->RaceData()) {
        world->PlayerCar->RaceData()->userName = name;
    }
}

}  // namespace UI::Misc
