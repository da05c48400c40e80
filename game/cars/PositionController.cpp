/*
 * Keeps one car's standing and drives the label over it. Init resets the record for a race and
 * leaves the label hidden, OnStartRace shows it, and UpdatePlace moves it and passes on the place.
 * trackPercent is written from outside, and the two comparisons order records by it or by
 * finishPlace.
 */
#include "game/cars/PositionController.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/cars/NicknameBase.h"
#include "game/cars/PlayerLabelController.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"
#include "game/core/UserGameData.h"

namespace GamePlay {

namespace {

// NaN sorts below every number and equal to another NaN.
template <class T>
int Compare(T a, T b) {
    const bool aNan = std::isnan(static_cast<double>(a));
    const bool bNan = std::isnan(static_cast<double>(b));
    if (aNan || bNan) {
        return aNan == bNan ? 0 : (aNan ? -1 : 1);
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

void PositionController::Awake() {
    const Core::PrefabsManager* prefabs = Core::Managers::Prefabs();
    if (!prefabs || !prefabs->PlayerInfo) {
        return;
    }
    // The label becomes a sibling of the car, not its child, so it does not inherit the car's
    // motion and UpdatePlace has to move it.
    Engine::SceneObject& label = GetScene().Instantiate(prefabs->PlayerInfo, GetSceneObject().Parent());
    PlayerInfo = label.GetComponent<Cars::PlayerLabelController>();
}

void PositionController::Init(bool _isPlayer, bool _isActive, bool isNewRace) {
    isPlayer = _isPlayer;
    isActive = true;
    finishPlace = 50;
    trackPercent = 0;
    if (_isActive) {
        if (isPlayer) {
            userName = Core::UserGameData::userName;
        } else if (isNewRace) {
            // Only a new race deals a bot another name; otherwise the earlier one stays.
            // "<sprite=3>|Turbo" splits into the flag "<sprite=3>" and the name "Turbo".
            const std::string name = Cars::NicknameBase::GetName();
            const size_t bar = name.find('|');
            countryFlag = name.substr(0, bar);
            userName = name.substr(bar + 1);
        }
        if (PlayerInfo) {
            PlayerInfo->Init(GetTransform().Position(), isPlayer, GetUserName(true));
        }
    }
    // The label's own Init makes a bot's label visible, so it is hidden again here until
    // OnStartRace.
    if (PlayerInfo) {
        PlayerInfo->Hide();
    }
}

std::string PositionController::GetUserName(bool isRace) const {
    if (isPlayer) {
        return userName;
    }
    return isRace ? "<size=8.5>" + countryFlag + "</size>" + userName : countryFlag + " " + userName;
}

void PositionController::OnStartRace() {
    if (PlayerInfo) {
        PlayerInfo->Show(isPlayer);
    }
}

void PositionController::OnEndGame() {
    if (PlayerInfo) {
        PlayerInfo->Hide();
    }
}

void PositionController::UpdatePlace(int _place, int totalCount) {
    // Set before the isActive test, so place and isLast stay current even when the label no longer
    // follows.
    isLast = _place == totalCount;
    place = _place;
    if (!isActive) {
        return;
    }
    if (PlayerInfo) {
        PlayerInfo->UpdateLabel(GetTransform().Position(), place);
    }
    // From 0.96 of the track the player's record goes inactive and its label hides; Init makes it
    // active again.
    if (isPlayer && trackPercent >= 0.96f) {
        isActive = false;
        if (PlayerInfo) {
            PlayerInfo->Hide();
        }
    }
}

int PositionController::SortByPercent(const PositionController& p1, const PositionController& p2) {
    // Negated for descending order, so 0.8 comes before 0.5 and a NaN goes last.
    return -Compare(p1.trackPercent, p2.trackPercent);
}

int PositionController::SortByFinishPlace(const PositionController& p1, const PositionController& p2) {
    return Compare(p1.finishPlace, p2.finishPlace);
}

}  // namespace GamePlay
