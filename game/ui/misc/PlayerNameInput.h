#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {
class UiInputField;
}

namespace UI::Misc {

/// The player's name field: shows the saved name and saves whatever the player leaves in it.
class PlayerNameInput : public Engine::Component {
public:
    Engine::Handle<Engine::UiInputField> PlayerName;

    /// Finds the field on this object and listens to the end of each edit.
    void Awake() override;
    /// Puts the saved name in the field.
    void Start() override;
    /// Saves `name` as typed (empty included); the player's race entry takes it at once.
    void OnEnterName(const std::string& name);
};

}  // namespace UI::Misc
