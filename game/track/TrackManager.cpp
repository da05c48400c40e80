/*
 * Tears down one race's track and builds the next as a chain: the start part returns where the
 * first chain part begins, each part returns where its successor begins, and the finish takes the
 * last point. The joined path is made from the placed parts, and checkpoints and coin rows are
 * laid along it afterwards. Init fixes the race number before the build, and SetGrid has to be
 * called before Init because the depth of the grid decides whether the start's apron is shown.
 * Road meshes are merged later by a routine; bonus coins outlive the track in a pool.
 */
#include "game/track/TrackManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/PhysicsScene.h"
#include "game/core/ABTesting.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"
#include "game/score/ScoreManager.h"
#include "game/track/FinishPartController.h"
#include "game/track/LevelStaticBatchingTool.h"
#include "game/track/StartPartController.h"
#include "game/track/TrackCheckpoints.h"
#include "game/track/TrackMapController.h"
#include "game/track/TrackPartController.h"
#include "game/track/TrackPerfectDriftZones.h"
#include "game/track/TrackSplines.h"

namespace GamePlay::Track {
namespace {

constexpr float PLATFORM_BONUS_ROAD_SIZE = 19.5f;
constexpr float BONUS_ROAD_SIZE = 26;
constexpr int EXTRA_WIDTH_RACES = 9;
constexpr int EXTRA_WIDTH_FROM_RACE = 13;
constexpr int BORDERS_BEFORE_RACE = 10;
constexpr int CHECKPOINTS_AFTER_RACE = 10;
constexpr float OPTIMIZE_DELAY = 0.2f;
constexpr float LANE_WIDTH = 3.5f;
constexpr float GRID_FRONT_SHIFT = 5;
constexpr float SINGLE_START_BACK = 23;
// From a car's grid position to its tail, with room to spare.
constexpr float GRID_CAR_CLEARANCE = 4;
constexpr float BONUS_COIN_LIFT = 0.5f;
constexpr float BONUS_COIN_SIDE = 7;
constexpr int BONUS_ROWS_PER_GROUP = 5;
constexpr float BONUS_ROW_STEP = 0.022f;
constexpr float BONUS_GROUP_GAP = 0.12f;
constexpr float BONUS_GROUP_END_MARGIN = 0.18f;

// Without a score manager the track is that of race 1.
int CurrentRace() {
    const ScoreManager* score = Core::Managers::Score();
    return score ? score->currentRace : 1;
}

}  // namespace

TrackManager* TrackManager::Owning(const Engine::SceneObject& object) {
    // The search begins at the parent, so a TrackManager on `object` itself is not found.
    for (const Engine::SceneObject* o = object.Parent(); o; o = o->Parent()) {
        if (auto* track = o->GetComponent<TrackManager>()) {
            return track;
        }
    }
    return nullptr;
}

void TrackManager::Awake() {
    checkpoints_ = GetComponent<TrackCheckpoints>();
    trackSpline_ = GetComponent<TrackSplines>();
    trackMap_ = GetComponent<TrackMapController>();
    perfectDriftZones_ = GetComponent<TrackPerfectDriftZones>();
}

void TrackManager::Init() {
    // GetRoadSize and the log text read this member, while CreateTrack asks for the race again.
    // Calling CreateTrack alone would therefore build a new race at the width of the old one.
    currentRace_ = CurrentRace();
    // The old track is released with the frame (Scene::EndFrame); nothing here keeps pointing at it.
    DestroyPrevTrack();
    CreateTrack();
}

void TrackManager::DestroyPrevTrack() {
    Engine::Scene& scene = GetScene();
    for (const auto& part : trackParts_) {
        if (part) {
            scene.Destroy(part->GetSceneObject());
        }
    }
    trackParts_.clear();
    if (startPart_) {
        scene.Destroy(startPart_->GetSceneObject());
    }
    if (finishPart_) {
        scene.Destroy(finishPart_->GetSceneObject());
    }
    // Destroyed objects live until the frame ends, so the handles are cleared by hand. A build
    // that lacks a start or finish template would otherwise still find the old part.
    startPart_.Reset();
    finishPart_.Reset();
    if (roadBatches_) {
        scene.Destroy(*roadBatches_);
    }
    roadBatches_.Reset();
    if (TrackCheckpoints* checkpoints = checkpoints_.Get()) {
        checkpoints->DestroyCheckpoints();
    }
    if (TrackPerfectDriftZones* zones = perfectDriftZones_.Get()) {
        zones->DestroyZones();
    }
}

void TrackManager::CreateTrack() {
    ScoreManager* score = Core::Managers::Score();
    const int r = CurrentRace();
    TrackMapController* map = trackMap_.Get();
    isBonusTrack_ = score && score->isBonusTrack;
    // Both bonus flags must be set before GetRoadSize is called below, as it picks the width from
    // them.
    isPlatformBonusTrack_ = isBonusTrack_ && TrackMapController::IsPlatformBonusTrack(r);
    if (score) {
        score->isPlatformBonusTrack = isPlatformBonusTrack_;
    }
    // Borders stand on bonus tracks and in ordinary races up to 9.
    isBorders_ = isBonusTrack_ || r < BORDERS_BEFORE_RACE;
    const std::vector<Engine::TemplateRef> templates =
        map ? map->GetTrackParts(r) : std::vector<Engine::TemplateRef>();
    trackParts_.clear();
    trackParts_.reserve(templates.size());
    // Assigned here because GetRoadSize returns the two bonus widths without storing them.
    roadSize_ = GetRoadSize();

    Engine::SceneObject& batches = GetScene().CreateObject(ROAD_BATCHES_NAME, &GetSceneObject());
    roadBatches_ = &batches;

    glm::vec3 next(0);
    if (Engine::SceneObject* start = InstantiatePart(map ? map->StartPartPrefab : nullptr)) {
        startPart_ = start->GetComponent<StartPartController>();
        if (startPart_) {
            // Needs the startLinePos that Init has just set. Car 0 is tested because it stands
            // deepest in the grid. For a single car the test is z - 23 - 4 < 0, so a start line
            // nearer than z = 27 brings the apron in.
            next = startPart_->Init(glm::vec3(0), roadSize_, isBonusTrack_, isBorders_);
            // A grid too deep for the start road ends on the part's apron; where the grid fits, the
            // apron stays out of the world, so those races play exactly as before it existed.
            startPart_->SetApronActive(GetStartPosition(0, 0, false, false)[0].z - GRID_CAR_CLEARANCE < 0.0f);
        }
    }
    for (const Engine::TemplateRef& recipe : templates) {
        Engine::SceneObject* object = InstantiatePart(recipe);
        auto* part = object ? object->GetComponent<TrackPartController>() : nullptr;
        // A missing or unsuitable template is skipped and `next` stays put, so the following part
        // closes the gap.
        if (!part) {
            continue;
        }
        trackParts_.emplace_back(part);
        // The index is taken from the list after the append, so it matches the part's place in
        // trackParts_ even when a template was skipped.
        next = part->Init(static_cast<int>(trackParts_.size()) - 1, next, roadSize_);
    }
    if (Engine::SceneObject* finish = InstantiatePart(map ? map->GetFinishPart() : nullptr)) {
        finishPart_ = finish->GetComponent<FinishPartController>();
        if (finishPart_) {
            finishPos_ = finishPart_->Init(next, roadSize_, isBorders_);
        }
    }

    if (TrackSplines* spline = trackSpline_.Get()) {
        // Joined before checkpoints and coins, which both measure along this path.
        spline->Create(trackParts_);
    }
    if (!isBonusTrack_) {
        if (TrackPerfectDriftZones* zones = perfectDriftZones_.Get()) {
            zones->Create(roadSize_);
        }
        // Checkpoints begin with race 11.
        if (r > CHECKPOINTS_AFTER_RACE) {
            if (TrackCheckpoints* checkpoints = checkpoints_.Get()) {
                checkpoints->Create(roadSize_);
            }
        }
    }
    // Coins of the last rows that this track places again stay in the world and only move.
    ReleaseBonusCoins(isBonusTrack_ && !isPlatformBonusTrack_ ? AddBonusTrackCoins() : 0);
    // The cars test the ground at once: the new colliders must not wait for the next physics step.
    GetScene().Extension<Engine::PhysicsScene>().SyncTransforms();
    StartRoutine(OptimizeTrack());
}

Engine::SceneObject* TrackManager::InstantiatePart(const Engine::TemplateRef& recipe) {
    if (!recipe) {
        Engine::Log::Write("track " + std::to_string(currentRace_) +
                           ": a part template is missing from the map");
        return nullptr;
    }
    return &GetScene().Instantiate(recipe, &GetSceneObject());
}

float TrackManager::GetRoadSize() {
    if (isPlatformBonusTrack_) {
        return PLATFORM_BONUS_ROAD_SIZE;
    }
    if (isBonusTrack_) {
        return BONUS_ROAD_SIZE;
    }
    const float base = Core::ABTesting::IS_MULTIPLAYER ? Core::Constants::MIN_ROAD_SIZE_MULTIPLAYER
                                                       : Core::Constants::MIN_ROAD_SIZE_SINGLE;
    // The extra width is 9 up to race 13 and then shrinks by one each race: race 17 gets 5, race
    // 22 and later get 0.
    const int extra = std::max(EXTRA_WIDTH_RACES - std::max(currentRace_ - EXTRA_WIDTH_FROM_RACE, 0), 0);
    roadSize_ = std::min(base + static_cast<float>(extra), Core::Constants::MAX_ROAD_SIZE);
    return roadSize_;
}

std::array<glm::vec3, 2> TrackManager::GetStartPosition(int id, int checkpointId, bool isRespawn,
                                                        bool isResetCheckpoints) {
    TrackCheckpoints* checkpoints = checkpoints_.Get();
    if (isRespawn && checkpoints) {
        if (isResetCheckpoints) {
            checkpoints->ResetCheckpoints();
        }
        // Checkpoint ids count from 1 and list indexes from 0. Id 0, or a gate that is gone, falls
        // through to the place on the starting grid.
        if (checkpointId > 0 && checkpoints->HasCheckpoint(checkpointId - 1)) {
            return checkpoints->GetCheckpointPos(checkpointId - 1);
        }
    }
    const glm::vec3 s = startPart_ ? startPart_->startLinePos : glm::vec3(0);
    glm::vec3 position(s.x, s.y, s.z - SINGLE_START_BACK);
    if (isMultiplayerGrid_) {
        const int n = gridPlayers_;
        // Ids 0, 1 and 2 stand at x = 0, 3.5 and -3.5, then the lanes repeat. Each higher id
        // stands one START_DELTA_DISTANCE further forward, so car 0 is last, n such distances less
        // 5 behind the start line.
        position = glm::vec3(
            static_cast<float>((id + 1) % 3) * LANE_WIDTH - LANE_WIDTH, s.y,
            s.z + GRID_FRONT_SHIFT - Core::Constants::START_DELTA_DISTANCE * static_cast<float>(n - id));
    }
    return {position, glm::vec3(0, 0, 1)};
}

Engine::Routine TrackManager::OptimizeTrack() {
    co_await Engine::Wait(OPTIMIZE_DELAY);
    // A build started meanwhile owns the batches now; they go where its own will go.
    if (Engine::SceneObject* batches = roadBatches_.Get()) {
        LevelStaticBatchingTool::CombineTrack(GetSceneObject(), *batches);
    }
}

size_t TrackManager::AddBonusTrackCoins() {
    const TrackSplines* spline = trackSpline_.Get();
    if (!startPart_ || !spline) {
        // Zero makes the caller hide the whole pool.
        return 0;
    }
    if (!bonusCoins_) {
        // Made once and left alone by DestroyPrevTrack, so pooled coins keep their parent across
        // builds.
        bonusCoins_ = &GetScene().CreateObject("Coins", &GetSceneObject());
    }
    const float n = static_cast<float>(spline->count());
    size_t placed = 0;
    float c = 0;
    do {
        for (int row = 0; row < BONUS_ROWS_PER_GROUP; ++row) {
            // The whole part of c picks the spline and the fraction the place along it: c = 1.25
            // is a quarter into spline 1.
            const int i = static_cast<int>(c);
            const Engine::SplineSample sample = spline->GetSplineResult(i, c - static_cast<float>(i));
            for (const float o : {-BONUS_COIN_SIDE, 0.0f, BONUS_COIN_SIDE}) {
                const glm::vec3 position =
                    sample.position + sample.right * o + glm::vec3(0, BONUS_COIN_LIFT, 0);
                PlaceBonusCoin(placed++, position, sample.right);
            }
            c += BONUS_ROW_STEP;
        }
        // A group start lies 5 * 0.022 + 0.12 = 0.23 after the one before. For one spline the
        // groups start at 0, 0.23, 0.46 and 0.69, which makes 60 coins; the next would start at
        // 0.92, and 0.92 + 0.18 is past the end. The margin exceeds the 0.088 a group covers, so a
        // group that passes the test fits completely.
        c += BONUS_GROUP_GAP;
    } while (c + BONUS_GROUP_END_MARGIN < n);
    return placed;
}

void TrackManager::PlaceBonusCoin(size_t index, const glm::vec3& position, const glm::vec3& facing) {
    // A pooled coin that has since been destroyed reads as null and is replaced in its own slot,
    // so the indexes of later coins do not shift.
    Engine::SceneObject* coin = index < bonusCoinPool_.size() ? bonusCoinPool_[index].Get() : nullptr;
    if (!coin) {
        const Core::PrefabsManager* prefabs = Core::Managers::Prefabs();
        coin = &GetScene().Instantiate(prefabs ? prefabs->CoinPrefab : nullptr, bonusCoins_.Get());
        if (Core::ABTesting::CAMERA_VIEW_3RD) {
            coin->GetTransform().SetLocalScale(glm::vec3(Core::Constants::COINS_SIZE));
        }
        if (index < bonusCoinPool_.size()) {
            bonusCoinPool_[index] = coin;
        } else {
            // Coins are requested in rising order from 0, so the index equals the pool size here
            // and the append lands in the right slot.
            bonusCoinPool_.emplace_back(coin);
        }
    }
    // Placed before it shows, so a reused coin never enters the world where it lay on the old track.
    coin->GetTransform().SetPosition(position);
    // LookAt takes a point, not a direction, hence the sum.
    coin->GetTransform().LookAt(position + facing);
    coin->SetActive(true);
}

void TrackManager::ReleaseBonusCoins(size_t from) {
    // If the last bonus track placed 90 coins and this one 60, coins 60 to 89 are hidden; `from` =
    // 0 hides them all.
    for (size_t i = from; i < bonusCoinPool_.size(); ++i) {
        if (Engine::SceneObject* coin = bonusCoinPool_[i].Get()) {
            coin->SetActive(false);
        }
    }
}

}  // namespace GamePlay::Track
