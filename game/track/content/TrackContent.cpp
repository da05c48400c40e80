/*
 * Turns the part library into templates and hands them to the gameplay objects. One set of shared
 * prefabs is made first, because every part template is built with it; the prefabs manager then
 * gets its individual entries, and the track map its pools, single slots and test track.
 */
#include "game/track/content/TrackContent.h"

#include "game/core/PrefabsManager.h"
#include "game/track/TrackMapController.h"
#include "game/track/content/TrackPartLibrary.h"
#include "game/track/content/TrackPartTemplates.h"

namespace GamePlay::Track::Content {
namespace {

// Makes one template per part, in pool order, so an index into the result matches the same index
// in the pool; an empty pool gives an empty list.
std::vector<Engine::TemplateRef> Templates(const std::vector<TrackPartData>& pool,
                                           const std::shared_ptr<const TrackPrefabs>& prefabs) {
    std::vector<Engine::TemplateRef> templates;
    for (const TrackPartData& part : pool) {
        templates.push_back(TrackPartTemplates::Make(part, prefabs));
    }
    return templates;
}

// A null part gives a null template, so a slot the library leaves unset ends up empty.
Engine::TemplateRef TemplateOf(const TrackPartData* part,
                               const std::shared_ptr<const TrackPrefabs>& prefabs) {
    return part ? TrackPartTemplates::Make(*part, prefabs) : nullptr;
}

}  // namespace

std::shared_ptr<const TrackPrefabs> TrackContent::Install(Core::PrefabsManager& prefabs,
                                                          TrackMapController& trackMap,
                                                          const TrackPartLibrary& library) {
    auto shared = std::make_shared<const TrackPrefabs>(TrackPrefabs::Make());
    prefabs.CoinPrefab = shared->Coin;
    prefabs.ConePrefab = shared->Cone;
    prefabs.CheckpointPrefab = shared->Checkpoint;
    prefabs.PerfectDriftZonePrefab = shared->PerfectDriftZone;
    prefabs.TrackColliderPrefab = shared->TrackCollider;
    prefabs.PZ_Fireworks = shared->Fireworks;
    prefabs.PZ_LiteFireworks = shared->LiteFireworks;

    // Assigning replaces the whole pool, so installing again does not add to what an earlier call
    // left.
    trackMap.SuperEasyParts = Templates(library.Pool(PartType::SUPER_EASY), shared);
    trackMap.EasyParts = Templates(library.Pool(PartType::EASY), shared);
    trackMap.MediumParts = Templates(library.Pool(PartType::MEDIUM), shared);
    trackMap.HardParts = Templates(library.Pool(PartType::HARD), shared);
    trackMap.BonusPlatformLevels = Templates(library.Pool(PartType::BONUS_PLATFORM), shared);
    trackMap.BonusLongLevels = Templates(library.Pool(PartType::BONUS_LONG), shared);
    trackMap.StartPartPrefab = TemplateOf(library.Start(), shared);
    trackMap.FinishPartPrefab_Platform = TemplateOf(library.FinishPlatform(), shared);
    trackMap.FinishPartPrefab_Jump = TemplateOf(library.FinishJump(), shared);
    // The loop below appends, so without this a second install would make the test track twice as
    // long.
    trackMap.TestTrackConfig.clear();
    for (const TrackPartData* part : library.TestTrack()) {
        // Entries are dereferenced directly, so unlike the start and finish parts they must not be
        // null.
        trackMap.TestTrackConfig.push_back(TrackPartTemplates::Make(*part, shared));
    }
    return shared;
}

}  // namespace GamePlay::Track::Content
