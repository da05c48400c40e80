#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Engine {
class UiText;
}

namespace UI::Misc {

class PlayerPlaceBlock;

/// The end screen after a multiplayer race the player finished: a headline (victory, or the place
/// with an invitation to try again), the cup on victory, the next or try-again button, and a table
/// with one row per racing car in finishing order.
class MultiplayerFinishBlock : public Engine::Component {
public:
    static constexpr const char* WIN_MESSAGE = "<color=#FFEA00><size=90>你赢了！</size></color>";

    Engine::TemplateRef PlaceBlockPrefab;
    /// Parent of the rows; a vertical layout on it stacks them.
    Engine::Handle<Engine::SceneObject> TableTransform;
    Engine::Handle<Engine::UiText> MessageLabel;
    Engine::Handle<Engine::SceneObject> CupIcon;
    Engine::Handle<Engine::SceneObject> RestartButton;
    Engine::Handle<Engine::SceneObject> SkipRaceButton;
    Engine::Handle<Engine::SceneObject> NextRaceButton;
    std::vector<Engine::Handle<PlayerPlaceBlock>> PlaceBlocks;
    std::array<std::string, 4> PlaceSuffixes{"", "", "", "th"};

    void Show(bool isWin);
    /// The rows stay until the next Show clears them.
    void Hide();
    void ClearTable();
    void CreateNewTable();

    /// The suffix of `place` (from 1): none for the podium, "th" from 4 on.
    const std::string& Suffix(int place) const;
    /// The headline of a finish at `place` that did not win.
    std::string PlaceMessage(int place) const;
};

}  // namespace UI::Misc
