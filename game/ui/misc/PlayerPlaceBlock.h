#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class UiImage;
class UiText;
}  // namespace Engine

namespace GamePlay {
class PositionController;
}

namespace UI::Misc {

/// One row of the results table: the place, and the player's own name or a bot's flag and nickname.
class PlayerPlaceBlock : public Engine::Component {
public:
    /// Row width and height of a row outside the podium, canvas units.
    static constexpr float ROW_WIDTH = 720.0f;
    static constexpr float ROW_HEIGHT = 104.0f;
    /// Each podium place is this much wider than the next.
    static constexpr float PODIUM_STEP = 20.0f;
    /// The player's own row is framed in blue, this wide (canvas units), whatever its place.
    static constexpr float FRAME_WIDTH = 7.0f;

    /// The place colour, inside the row's frame.
    Engine::Handle<Engine::UiImage> PlaceBkg;
    /// The row's outer edge: the place colour on a bot's row, blue on the player's.
    Engine::Handle<Engine::UiImage> Frame;
    Engine::Handle<Engine::UiText> PlaceLabel;
    Engine::Handle<Engine::UiText> PlayerNameLabel;
    /// Rich text: the flag markup of a bot's name draws as its flag icon.
    Engine::Handle<Engine::UiText> OpponentNameLabel;
    /// Background per place; rows beyond the list take its last colour.
    std::vector<glm::vec4> PlaceColors;
    std::array<std::string, 4> PlaceSuffixes{"", "", "", "th"};

    /// The row template: background, place, both name labels, wired to a new PlayerPlaceBlock.
    static void Build(Engine::SceneObject& root);

    /// Fills row `id` (0-based) with the car `data`.
    void Init(int id, const GamePlay::PositionController& data);
};

}  // namespace UI::Misc
