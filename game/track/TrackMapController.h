#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/track/BonusTrackMode.h"
#include "game/track/PartType.h"
#include "game/track/TrackMapData.h"

namespace GamePlay::Track {

/// Chooses the part templates of a race's chain from the race number. Keeps no state between calls:
/// every answer follows from the race number, two experiment flags and the pools below.
class TrackMapController : public Engine::Component {
public:
    bool isTestMode = false;
    /// The fixed chain of every race in test mode.
    std::vector<Engine::TemplateRef> TestTrackConfig;
    Engine::TemplateRef StartPartPrefab;
    Engine::TemplateRef FinishPartPrefab_Jump;
    Engine::TemplateRef FinishPartPrefab_Platform;
    std::vector<Engine::TemplateRef> SuperEasyParts;
    std::vector<Engine::TemplateRef> EasyParts;
    std::vector<Engine::TemplateRef> MediumParts;
    std::vector<Engine::TemplateRef> HardParts;
    BonusTrackMode bonusTrackMode = BonusTrackMode::MIXED;
    std::vector<Engine::TemplateRef> BonusPlatformLevels;
    std::vector<Engine::TemplateRef> BonusLongLevels;

    /// The chain templates of race `currentRace` (from 1), in chain order. An id outside its pool gives
    /// a null entry.
    std::vector<Engine::TemplateRef> GetTrackParts(int currentRace) const;
    /// The jump finish when END_LEVEL_JUMP is on, otherwise the platform finish.
    Engine::TemplateRef GetFinishPart() const;

    /// The hand-written maps of races 1..20; an empty map for races without a row.
    TrackMapData GetBeginnersTrackMap(int currentRace) const;
    /// Three or four parts of growing difficulty; a bonus race gets its bonus map instead.
    TrackMapData GenerateTrackMap(int currentRace, int partsCount) const;
    TrackMapData GetBonusTrackMap(int currentRace) const;
    TrackMapData GetBonus_LongTrackMap(int currentRace) const;
    TrackMapData GetBonus_PlatformTrackMap(int currentRace) const;
    TrackMapData GetBonus_MixedTrackMap(int currentRace) const;
    std::vector<Engine::TemplateRef> GetTrackPrefabs(const TrackMapData& trackMap) const;
    /// Element `partId` of the pool of `partType`, or null when there is none.
    Engine::TemplateRef GetPrefab(PartType partType, int partId) const;
    /// (r div 5) mod 3 = 0: the mixed-mode rule, whatever `bonusTrackMode` is.
    static bool IsPlatformBonusTrack(int currentRace);

private:
    const std::vector<Engine::TemplateRef>* Pool(PartType partType) const;
    int PoolSize(PartType partType) const;
};

}  // namespace GamePlay::Track
