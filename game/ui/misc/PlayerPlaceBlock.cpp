/*
 * Builds the template of a results row and fills it for one car. Build lays a place-coloured fill
 * inside a frame, adds the texts and stores handles to them in the component; Init later writes
 * colours, texts and the row's width through those handles. Both name labels share one box, and
 * Init activates exactly one of them, depending on whether the car is the player's.
 */
#include "game/ui/misc/PlayerPlaceBlock.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/cars/PositionController.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiIcons.h"
#include "game/ui/UiPalette.h"

namespace UI::Misc {

void PlayerPlaceBlock::Build(Engine::SceneObject& root) {
    auto& rect = root.AddComponent<Engine::RectTransform>();
    rect.sizeDelta = {ROW_WIDTH, ROW_HEIGHT};
    // A name of any length stays inside its row.
    rect.clipChildren = true;
    auto& frame = root.AddComponent<Engine::UiImage>();
    frame.sprite = UiIcons::ROUNDED;
    frame.raycastTarget = false;
    // The place colour lies inside the frame, so the player's row can wear a frame of its own colour.
    Engine::SceneObject& fill = UiFactory::Stretched(root, "Fill");
    // The fill is stretched over the row, so a size delta of -2 * 7 = -14 leaves 7 units of frame
    // on each side.
    fill.GetComponent<Engine::RectTransform>()->sizeDelta = glm::vec2(-2.0f * FRAME_WIDTH);
    auto& background = fill.AddComponent<Engine::UiImage>();
    background.sprite = UiIcons::ROUNDED;
    background.raycastTarget = false;
    auto& block = root.AddComponent<PlayerPlaceBlock>();
    block.PlaceBkg = &background;
    block.Frame = &frame;
    block.PlaceColors = {UiPalette::GOLD, UiPalette::SILVER, UiPalette::BRONZE, UiPalette::ROW};
    block.PlaceLabel = &UiFactory::Text(
        root, "Place",
        {.anchor = {0.0f, 0.5f}, .position = {40, 0}, .size = {110, 90}, .pivot = {0.0f, 0.5f}}, "", 52,
        UiPalette::INK, Engine::UiHorizontalAlign::Left);
    // Starts at 160, past the place label that ends at 40 + 110 = 150, and is 720 - 200 = 520
    // wide, which leaves 40 units free at the right edge of an unwidened row.
    const UiBox nameBox{
        .anchor = {0.0f, 0.5f}, .position = {160, 0}, .size = {ROW_WIDTH - 200, 90}, .pivot = {0.0f, 0.5f}};
    Engine::UiText& player =
        UiFactory::Text(root, "PlayerName", nameBox, "", 46, UiPalette::INK, Engine::UiHorizontalAlign::Left);
    // The player's name shows exactly as typed, tags included; a name too long for the row ends in "…".
    player.settings.richText = false;
    player.settings.overflow = Engine::UiTextOverflow::Ellipsis;
    block.PlayerNameLabel = &player;
    Engine::UiText& opponent = UiFactory::Text(root, "OpponentName", nameBox, "", 46, UiPalette::INK,
                                               Engine::UiHorizontalAlign::Left);
    opponent.settings.overflow = Engine::UiTextOverflow::Ellipsis;
    block.OpponentNameLabel = &opponent;
}

void PlayerPlaceBlock::Init(int id, const GamePlay::PositionController& data) {
    if (PlaceBkg && !PlaceColors.empty()) {
        // A negative id is raised to 0 before the cast, which would otherwise turn it into a huge
        // index. With four colours, id 6 takes index 3, the last.
        PlaceBkg->color =
            PlaceColors[std::clamp<size_t>(static_cast<size_t>(std::max(id, 0)), 0, PlaceColors.size() - 1)];
        if (Frame) {
            Frame->color = data.isPlayer ? UiPalette::BLUE : PlaceBkg->color;
        }
    }
    if (PlaceLabel) {
        // The text counts from 1 while id counts from 0: id 3 gives "4th", and later rows keep the
        // last suffix.
        PlaceLabel->text = std::to_string(id + 1) + PlaceSuffixes[std::clamp(id, 0, 3)];
    }
    const std::string name = data.GetUserName(false);
    if (PlayerNameLabel) {
        PlayerNameLabel->GetSceneObject().SetActive(data.isPlayer);
        PlayerNameLabel->text = data.isPlayer ? name : std::string();
    }
    if (OpponentNameLabel) {
        OpponentNameLabel->GetSceneObject().SetActive(!data.isPlayer);
        OpponentNameLabel->text = data.isPlayer ? std::string() : name;
    }
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        // Widens ids 0, 1 and 2 by 60, 40 and 20 units, to 780, 760 and 740; later rows stay at
        // 720. The step is added to the current width, so Init is meant to run once per row.
        rect->sizeDelta.x += static_cast<float>(std::clamp(3 - id, 0, 3)) * PODIUM_STEP;
    }
}

}  // namespace UI::Misc
