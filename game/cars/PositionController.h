#pragma once

#include <string>

#include "engine/core/Component.h"

namespace GamePlay {
namespace Cars {
class PlayerLabelController;
}

/// A car's record in the standings: name, progress along the track, place and finish place, and the
/// label over the car.
class PositionController : public Engine::Component {
public:
    Engine::Handle<Cars::PlayerLabelController> PlayerInfo;
    std::string userName;
    std::string countryFlag;
    float trackPercent = 0;
    int place = 1;
    int finishPlace = 50;
    bool isLast = false;
    bool isPlayer = false;
    bool isActive = false;

    void Awake() override;
    void Init(bool _isPlayer, bool _isActive, bool isNewRace);
    /// The label text (`isRace`) or the results-table text.
    std::string GetUserName(bool isRace) const;
    void OnStartRace();
    void OnEndGame();
    void UpdatePlace(int _place, int totalCount);

    /// Comparisons for a stable sort: highest track percent first; lowest finish place first.
    static int SortByPercent(const PositionController& p1, const PositionController& p2);
    static int SortByFinishPlace(const PositionController& p1, const PositionController& p2);
};

}  // namespace GamePlay
