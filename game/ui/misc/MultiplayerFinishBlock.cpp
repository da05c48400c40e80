/*
 * Fills the multiplayer result panel and its table of players. Show sets the message and buttons
 * for a win or a loss, replaces the old rows with new ones from WorldManager, and activates the
 * panel last, when its content is ready. PlaceBlocks holds the rows between calls so that the next
 * Show can remove them.
 */
#include "game/ui/misc/MultiplayerFinishBlock.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiText.h"
#include "game/cars/PositionController.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/score/ScoreManager.h"
#include "game/ui/misc/PlayerPlaceBlock.h"

namespace UI::Misc {

namespace {

void SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

const std::string& MultiplayerFinishBlock::Suffix(int place) const {
    // Places from 4 up share the last suffix: place 1 reads index 0, place 4 index 3 and place 50
    // also index 3. A place below 1 falls back to index 0.
    return PlaceSuffixes[std::clamp(place - 1, 0, 3)];
}

std::string MultiplayerFinishBlock::PlaceMessage(int place) const {
    return "<size=75>你的排名" + std::to_string(place) + Suffix(place) +
           "</size><size=65>\n<color=#DB3F40>再试一次</color></size>";
}

void MultiplayerFinishBlock::Show(bool isWin) {
    if (MessageLabel) {
        const auto* score = Core::Managers::Score();
        // Without a score manager the loss message uses place 50.
        MessageLabel->text = isWin ? std::string(WIN_MESSAGE) : PlaceMessage(score ? score->finishPlace : 50);
    }
    // One of these two buttons is on and the other off; MainButtonKey relies on that to find the
    // button to press.
    SetActive(NextRaceButton, isWin);
    SetActive(RestartButton, !isWin);
    SetActive(SkipRaceButton, false);
    SetActive(CupIcon, isWin);
    ClearTable();
    CreateNewTable();
    GetSceneObject().SetActive(true);
}

void MultiplayerFinishBlock::Hide() {
    GetSceneObject().SetActive(false);
}

void MultiplayerFinishBlock::ClearTable() {
    for (const auto& block : PlaceBlocks) {
        if (block) {
            Engine::SceneObject& row = block->GetSceneObject();
            // Off at once, so the table's layout this frame already ignores the row.
            row.SetActive(false);
            GetScene().Destroy(row);
        }
    }
    PlaceBlocks.clear();
}

void MultiplayerFinishBlock::CreateNewTable() {
    GamePlay::WorldManager* world = Core::Managers::World();
    // ClearTable has already run by now, so without a world or a row template the table stays
    // empty.
    if (!world || !PlaceBlockPrefab) {
        return;
    }
    const std::vector<GamePlay::PositionController*> players = world->GetPlayersData();
    for (size_t i = 0; i < players.size(); ++i) {
        Engine::SceneObject& row = GetScene().Instantiate(PlaceBlockPrefab, TableTransform.Get());
        auto* block = row.GetComponent<PlayerPlaceBlock>();
        if (!block) {
            continue;
        }
        // The suffixes are handed over before Init, so the row has them when it is filled in. Init
        // gets the index from 0, not the place from 1.
        block->PlaceSuffixes = PlaceSuffixes;
        block->Init(static_cast<int>(i), *players[i]);
        PlaceBlocks.emplace_back(block);
    }
}

}  // namespace UI::Misc
