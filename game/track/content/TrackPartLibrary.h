#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/track/content/TrackPartData.h"

namespace GamePlay::Track::Content {

/// Every track part of a content directory, validated, kept by pool in id order.
///
/// Layout: part files (*.json) anywhere below the directory, plus `TEST_CONFIG_FILE` at its top, which
/// lists part files (relative to the directory) forming the test track.
class TrackPartLibrary {
public:
    static constexpr const char* TEST_CONFIG_FILE = "test_track_config.json";
    static constexpr int POOL_COUNT = 6;
    /// Smallest pool sizes the track maps reach (the hand-written map's highest ids plus one).
    static constexpr std::array<int, POOL_COUNT> MIN_POOL_SIZES{9, 6, 9, 3, 1, 1};

    /// Loads every part below `directory`. Returns false when anything is wrong: then Errors() names
    /// each file and field, and the library keeps what did load.
    bool LoadDirectory(const std::filesystem::path& directory);

    /// Pool `pool`, element i has id i.
    const std::vector<TrackPartData>& Pool(PartType pool) const { return pools_[static_cast<int>(pool)]; }
    const TrackPartData* Start() const { return Single(start_); }
    const TrackPartData* FinishPlatform() const { return Single(finishPlatform_); }
    const TrackPartData* FinishJump() const { return Single(finishJump_); }
    /// The test track's parts in order (pointers into the pools).
    const std::vector<const TrackPartData*>& TestTrack() const { return testTrack_; }
    /// Every loaded part, pools first, then start and finishes.
    std::vector<const TrackPartData*> AllParts() const;

    const std::vector<std::string>& Errors() const { return errors_; }

private:
    static const TrackPartData* Single(const std::vector<TrackPartData>& list) {
        return list.size() == 1 ? &list.front() : nullptr;
    }
    std::vector<std::filesystem::path> PartFiles(const std::filesystem::path& directory);
    /// Why `entry` (named *.json) cannot be read as a part file; empty if it can.
    static std::string NotAPartFile(const std::filesystem::directory_entry& entry);
    void Add(TrackPartData part);
    void CheckPools();
    void CheckSingle(const std::vector<TrackPartData>& list, const char* kind);
    void LoadTestConfig(const std::filesystem::path& directory);
    const TrackPartData* FindByFile(const std::filesystem::path& file) const;

    std::array<std::vector<TrackPartData>, POOL_COUNT> pools_;
    std::vector<TrackPartData> start_;
    std::vector<TrackPartData> finishPlatform_;
    std::vector<TrackPartData> finishJump_;
    std::vector<const TrackPartData*> testTrack_;
    std::vector<std::string> errors_;
};

}  // namespace GamePlay::Track::Content
