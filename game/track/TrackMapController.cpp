/*
 * Turns a race number into the list of part templates for the chain. GetTrackParts chooses a map,
 * which is a list of part types and ids, from the bonus rules, the hand-made table or the
 * generator, and GetTrackPrefabs then looks each entry up in the pool of its type. The choice uses
 * no random numbers, so a race gets the same parts as long as pools and settings stay the same.
 * Test mode skips all of this and returns its own list.
 */
#include "game/track/TrackMapController.h"

#include <algorithm>

#include "game/core/ABTesting.h"

namespace GamePlay::Track {
namespace {

struct BeginnerRow {
    int race;
    PartType types[2];
    int ids[2];
    // Number of slots in use. With length 1 the second type and id are only filler and are not
    // read.
    int length;
};

constexpr PartType SE = PartType::SUPER_EASY;
constexpr PartType E = PartType::EASY;
constexpr PartType M = PartType::MEDIUM;
constexpr PartType H = PartType::HARD;

// The hand-made first races; bonus races (5, 10, 15, 20) have their own maps.
constexpr BeginnerRow BEGINNER_ROWS[] = {
    {1, {SE, SE}, {0, 0}, 1}, {2, {SE, SE}, {1, 0}, 1}, {3, {SE, SE}, {2, 0}, 1}, {4, {SE, SE}, {3, 0}, 1},
    {6, {SE, SE}, {4, 0}, 1}, {7, {SE, SE}, {5, 0}, 1}, {8, {SE, SE}, {6, 4}, 2}, {9, {SE, SE}, {7, 8}, 2},
    {11, {E, E}, {3, 0}, 1},  {12, {E, E}, {4, 5}, 2},  {13, {M, M}, {0, 2}, 2},  {14, {M, M}, {6, 1}, 2},
    {16, {M, M}, {7, 8}, 2},  {17, {M, H}, {3, 1}, 2},  {18, {H, M}, {2, 5}, 2},  {19, {M, M}, {0, 6}, 2},
};

// Ids wrap with the pool size; an empty pool gives id 0, which then names no template.
int Wrap(int value, int size) {
    return size > 0 ? value % size : 0;
}

}  // namespace

std::vector<Engine::TemplateRef> TrackMapController::GetTrackParts(int currentRace) const {
    if (isTestMode) {
        return TestTrackConfig;
    }
    TrackMapData map;
    // Tested before the table, which has no rows for multiples of five.
    if (currentRace % 5 == 0) {
        map = GetBonusTrackMap(currentRace);
    } else if (currentRace <= 20) {
        map = GetBeginnersTrackMap(currentRace);
    } else {
        map = GenerateTrackMap(currentRace, Core::ABTesting::LVL_20_TRACK_LENGTH_4_PARTS ? 4 : 3);
    }
    return GetTrackPrefabs(map);
}

Engine::TemplateRef TrackMapController::GetFinishPart() const {
    return Core::ABTesting::END_LEVEL_JUMP ? FinishPartPrefab_Jump : FinishPartPrefab_Platform;
}

TrackMapData TrackMapController::GetBeginnersTrackMap(int currentRace) const {
    for (const BeginnerRow& row : BEGINNER_ROWS) {
        if (row.race == currentRace) {
            TrackMapData map(row.length);
            for (int i = 0; i < row.length; ++i) {
                map.Types[i] = row.types[i];
                map.PartIds[i] = row.ids[i];
            }
            return map;
        }
    }
    return TrackMapData();
}

TrackMapData TrackMapController::GenerateTrackMap(int currentRace, int partsCount) const {
    if (currentRace % 5 == 0) {
        return GetBonusTrackMap(currentRace);
    }
    const int r = currentRace;
    // Races above 20 reach the upper limit of 4; smaller values arise only for earlier races.
    const int a = std::clamp((r + 5) / 5, 2, 4);
    const int b = r % 2;
    const int c = (b + 3) % a;
    // Difficulty per slot, 0 easy to 2 hard. Race 21 gives 1, 0, 2, 0 and race 22 gives 2, 2, 1,
    // 2; with three parts the last number is dropped.
    int d[4] = {std::clamp(((r % 3) + 1) % a, 0, 2), std::clamp(c, 0, 2), std::clamp((b + 1) % a, 0, 2),
                std::clamp(c, 0, 2)};
    const int sizes[3] = {PoolSize(PartType::EASY), PoolSize(PartType::MEDIUM), PoolSize(PartType::HARD)};
    const int n = std::clamp(partsCount, 0, 4);
    TrackMapData map(n);
    for (int i = 0; i < n; ++i) {
        // Relies on EASY, MEDIUM and HARD having the values 1, 2 and 3, in the order of `sizes`.
        // If the enum changes, ids would be wrapped by the size of the wrong pool.
        map.Types[i] = static_cast<PartType>(d[i] + 1);
        // Race 21, slot 0, difficulty 1 gives 22, which is id 4 in a pool of 9.
        map.PartIds[i] = Wrap(r + i + d[i], sizes[d[i]]);
    }
    return map;
}

TrackMapData TrackMapController::GetBonusTrackMap(int currentRace) const {
    switch (bonusTrackMode) {
        case BonusTrackMode::PLATFORM:
            return GetBonus_PlatformTrackMap(currentRace);
        case BonusTrackMode::LONG_TRACK:
            return GetBonus_LongTrackMap(currentRace);
        default:
            return GetBonus_MixedTrackMap(currentRace);
    }
}

TrackMapData TrackMapController::GetBonus_LongTrackMap(int currentRace) const {
    const int r = currentRace;
    const int q = r / 5;
    // Two parts in races 5 to 20, three in 25 to 40, then two again from 45.
    const int n = 2 + (((r - 5) / 20) % 2);
    const int size = PoolSize(PartType::BONUS_LONG);
    TrackMapData map(n);
    for (int i = 0; i < n; ++i) {
        map.Types[i] = PartType::BONUS_LONG;
        // Ids advance by two within a track: race 10 takes 1 and 3, race 15 takes 2 and 4, before
        // wrapping.
        map.PartIds[i] = Wrap(q - 1 + 2 * i, size);
    }
    return map;
}

TrackMapData TrackMapController::GetBonus_PlatformTrackMap(int currentRace) const {
    const int r = currentRace;
    const int q = r / 5;
    const int size = PoolSize(PartType::BONUS_PLATFORM);
    const int passes = size > 0 ? ((r - 5) / 5) / size : 0;
    // The part count alternates with each pass through the pool. With three templates, races 5 to
    // 15 get one part, races 20 to 30 two, and race 35 one again.
    const int n = 1 + (passes % 2);
    TrackMapData map(n);
    for (int i = 0; i < n; ++i) {
        map.Types[i] = PartType::BONUS_PLATFORM;
        map.PartIds[i] = Wrap(q - 1 + 2 * i, size);
    }
    return map;
}

TrackMapData TrackMapController::GetBonus_MixedTrackMap(int currentRace) const {
    const int r = currentRace;
    const int q = r / 5;
    // Among multiples of five this holds just for multiples of 15: race 30 gives 6 == 6, race 20
    // gives 4 against 3.
    if (q == (r / 15) * 3) {
        const int size = PoolSize(PartType::BONUS_PLATFORM);
        const int m = r / 15 - 1;
        // Races 15, 30 and 45 have m = 0 to 2 and one part; races 60 to 90 have two.
        const int n = 1 + ((m / 3) % 2);
        const int first = Wrap(m, size);
        TrackMapData map(n);
        for (int i = 0; i < n; ++i) {
            map.Types[i] = PartType::BONUS_PLATFORM;
            map.PartIds[i] = Wrap(first + i, size);
        }
        return map;
    }
    const int size = PoolSize(PartType::BONUS_LONG);
    // Running number of the long bonus races, with the platform ones left out: races 5, 10, 20 and
    // 25 give 0, 1, 2 and 3. The templates are thus used in turn without gaps.
    const int k = q - (r / 15) - 1;
    // Race 5 has a single part, race 10 two, races 20 to 35 three.
    const int n = k == 0 ? 1 : 2 + ((r / 20) % 2);
    const int first = Wrap(k, size);
    TrackMapData map(n);
    for (int i = 0; i < n; ++i) {
        map.Types[i] = PartType::BONUS_LONG;
        map.PartIds[i] = Wrap(first + i, size);
    }
    return map;
}

std::vector<Engine::TemplateRef> TrackMapController::GetTrackPrefabs(const TrackMapData& trackMap) const {
    std::vector<Engine::TemplateRef> prefabs;
    prefabs.reserve(trackMap.Types.size());
    for (int i = 0; i < trackMap.Length(); ++i) {
        // A null template is kept in the list; the track build logs it and goes on without that
        // part.
        prefabs.push_back(GetPrefab(trackMap.Types[i], trackMap.PartIds[i]));
    }
    return prefabs;
}

Engine::TemplateRef TrackMapController::GetPrefab(PartType partType, int partId) const {
    const std::vector<Engine::TemplateRef>* pool = Pool(partType);
    if (!pool || partId < 0 || partId >= static_cast<int>(pool->size())) {
        return nullptr;
    }
    return (*pool)[partId];
}

bool TrackMapController::IsPlatformBonusTrack(int currentRace) {
    // Must agree with the test in GetBonus_MixedTrackMap, because road width and coin rows depend
    // on it. It also holds for races such as 1 or 16, so it means something only together with the
    // bonus flag.
    return currentRace / 5 == (currentRace / 15) * 3;
}

const std::vector<Engine::TemplateRef>* TrackMapController::Pool(PartType partType) const {
    switch (partType) {
        case PartType::SUPER_EASY:
            return &SuperEasyParts;
        case PartType::EASY:
            return &EasyParts;
        case PartType::MEDIUM:
            return &MediumParts;
        case PartType::HARD:
            return &HardParts;
        case PartType::BONUS_PLATFORM:
            return &BonusPlatformLevels;
        case PartType::BONUS_LONG:
            return &BonusLongLevels;
    }
    // Reached only by a value outside the enum, for instance from a cast; callers treat null as an
    // empty pool.
    return nullptr;
}

int TrackMapController::PoolSize(PartType partType) const {
    const std::vector<Engine::TemplateRef>* pool = Pool(partType);
    return pool ? static_cast<int>(pool->size()) : 0;
}

}  // namespace GamePlay::Track
