#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::Track {

class FinishPartController;
class StartPartController;
class TrackCheckpoints;
class TrackMapController;
class TrackPartController;
class TrackPerfectDriftZones;
class TrackSplines;

/// Builds the current race's track under its own object and answers race-wide questions about it:
/// road width, start positions, the finish. Its siblings on the same object are the track map, the
/// joined path, the checkpoints and the drift zones.
class TrackManager : public Engine::Component {
public:
    /// Name of the per-build child that holds the road batches.
    static constexpr const char* ROAD_BATCHES_NAME = "RoadBatches";

    /// Scene-configured: the player's car, which the roadside figures dance for when it is near.
    Engine::Handle<Engine::SceneObject> PlayerCar;
    /// Fed with the player car's drift each racing step (position, drift intensity, grounded) and
    /// with its reappearance after a respawn, where the scene is assembled; the drift zones follow them.
    Engine::Event<glm::vec3, float, bool> OnPlayerDrift;
    Engine::Event<> OnPlayerRespawn;
    /// Raised by a drift zone when a drift through it was perfect.
    Engine::Event<> OnZonePerfect;

    TrackCheckpoints* Checkpoints() const { return checkpoints_.Get(); }
    TrackSplines* TrackSpline() const { return trackSpline_.Get(); }
    FinishPartController* FinishPart() const { return finishPart_.Get(); }
    /// World position of the finish part's origin.
    const glm::vec3& finishPos() const { return finishPos_; }
    bool isBonusTrack() const { return isBonusTrack_; }
    bool isPlatformBonusTrack() const { return isPlatformBonusTrack_; }

    TrackMapController* TrackMap() const { return trackMap_.Get(); }
    TrackPerfectDriftZones* PerfectDriftZones() const { return perfectDriftZones_.Get(); }
    /// The chain parts of the current track in chain order (absent once destroyed).
    const std::vector<Engine::Handle<TrackPartController>>& TrackParts() const { return trackParts_; }
    StartPartController* StartPart() const { return startPart_.Get(); }
    bool isBorders() const { return isBorders_; }
    int currentRace() const { return currentRace_; }
    /// Road width stored by the last GetRoadSize on an ordinary track, or by the build.
    float roadSize() const { return roadSize_; }

    /// The track whose build holds `object` (the TrackManager of its nearest ancestor that has one),
    /// or null for an object outside every track.
    static TrackManager* Owning(const Engine::SceneObject& object);

    void Awake() override;

    /// Tears the previous track down and builds the one of ScoreManager.currentRace.
    void Init();
    /// Queues the previous track's parts, checkpoints, zones and road batches for destruction; its
    /// bonus coins stay in their pool for the build that follows to place again or hide.
    void DestroyPrevTrack();
    void CreateTrack();
    /// Road width of the current race: 19.5 platform bonus, 26 bonus, else by race and the multiplayer flag.
    float GetRoadSize();
    /// [position, forward] where car `id` (0 = player) starts, or restarts at checkpoint `checkpointId`
    /// (from 1) on a respawn.
    std::array<glm::vec3, 2> GetStartPosition(int id, int checkpointId, bool isRespawn,
                                              bool isResetCheckpoints);
    /// The race's grid, from the race world: a multiplayer race lines `playersCount` cars up in
    /// lanes, a single race puts the one car behind the line.
    void SetGrid(bool isMultiplayerRace, int playersCount) {
        isMultiplayerGrid_ = isMultiplayerRace;
        gridPlayers_ = playersCount;
    }
    /// Merges the road meshes 0.2 s (scaled) after a build.
    Engine::Routine OptimizeTrack();
    /// Rows of three coins across the road over the whole chain (long bonus tracks); returns how many.
    /// The coins come from a pool kept across builds: a rebuild moves the coins it already has and
    /// makes only those it lacks.
    size_t AddBonusTrackCoins();
    /// The parent of the bonus coin rows, or null before the first bonus track.
    const Engine::SceneObject* BonusCoins() const { return bonusCoins_.Get(); }

private:
    Engine::SceneObject* InstantiatePart(const Engine::TemplateRef& recipe);
    /// Puts the `index`-th coin of the rows at `position`, facing `facing`: the pool's, or a new one.
    void PlaceBonusCoin(size_t index, const glm::vec3& position, const glm::vec3& facing);
    /// Hides the pooled coins from `from` on until a bonus build places them again.
    void ReleaseBonusCoins(size_t from);

    Engine::Handle<TrackCheckpoints> checkpoints_;
    Engine::Handle<TrackSplines> trackSpline_;
    Engine::Handle<TrackMapController> trackMap_;
    Engine::Handle<TrackPerfectDriftZones> perfectDriftZones_;
    std::vector<Engine::Handle<TrackPartController>> trackParts_;
    Engine::Handle<StartPartController> startPart_;
    Engine::Handle<FinishPartController> finishPart_;
    Engine::Handle<Engine::SceneObject> roadBatches_;
    Engine::Handle<Engine::SceneObject> bonusCoins_;
    std::vector<Engine::Handle<Engine::SceneObject>> bonusCoinPool_;
    glm::vec3 finishPos_{0};
    bool isBonusTrack_ = false;
    bool isPlatformBonusTrack_ = false;
    bool isBorders_ = false;
    int currentRace_ = 1;
    bool isMultiplayerGrid_ = false;
    int gridPlayers_ = 1;
    float roadSize_ = 0;
};

}  // namespace GamePlay::Track
