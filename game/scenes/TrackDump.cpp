/*
 * Rebuilds the track a requested number of times, times each build, and prints the result as one
 * JSON object. Update waits until the world, the track's splines and the game state exist, then
 * runs one build per call; when enough timings are stored it calls Write, disables itself and
 * reports completion. Write reads the last built track, so the content describes that build while
 * the time is the median of them all. The helper functions only read: they walk the object tree
 * for coins and road height and match parts to the library by file name.
 */
#include "game/scenes/TrackDump.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshData.h"
#include "engine/scene/Collider.h"
#include "game/core/AssetPaths.h"
#include "game/core/Managers.h"
#include "game/race/WorldManager.h"
#include "game/scenes/GameContent.h"
#include "game/states/GameManager.h"
#include "game/track/BonusTrackMode.h"
#include "game/track/CircleOfCoinsController.h"
#include "game/track/StartPartController.h"
#include "game/track/TrackCheckpoints.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackMapController.h"
#include "game/track/TrackPartController.h"
#include "game/track/TrackSplines.h"
#include "game/track/content/TrackPartLibrary.h"
#include "game/track/objects/CheckpointController.h"

namespace Scenes {

namespace {

using GamePlay::Track::TrackManager;
using nlohmann::json;

// Parts indexes this array with the integer value of a part's pool, so the order must follow that
// enum and a new pool needs a name here.
constexpr const char* kPoolNames[] = {"SUPER_EASY", "EASY", "MEDIUM", "HARD", "BONUS_PLATFORM", "BONUS_LONG"};

json Vec(const glm::vec3& v) {
    return json::array({v.x, v.y, v.z});
}

// Takes a copy because it sorts. The values 3, 1, 2 give 2, and 4, 1, 3, 2 give (2 + 3) / 2 = 2.5;
// an empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The second number in statm is the resident size in pages. With 4096-byte pages, 25600 of them
// are 100 MB. The result is 0 where the file cannot be opened or parsed.
double ResidentMb() {
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Hidden objects (pooled coins the track does not use) do not count.
int CountTagged(const Engine::SceneObject& root, const std::string& tag) {
    // ActiveSelf is asked object by object, so returning here is what leaves out the children of a
    // hidden object too.
    if (!root.ActiveSelf()) {
        return 0;
    }
    int n = root.CompareTag(tag) ? 1 : 0;
    for (const Engine::SceneObject* child : root.Children()) {
        n += CountTagged(*child, tag);
    }
    return n;
}

// The lowest vertex of every drivable road collider below `root`.
void LowestRoad(const Engine::SceneObject& root, float& lowest) {
    // `lowest` is carried through the whole recursion and only ever goes down. An object tagged as
    // road with neither kind of collider leaves it unchanged, but its children are still visited.
    if (root.CompareTag("road")) {
        if (const auto* collider = root.GetComponent<Engine::MeshCollider>();
            collider && collider->SharedMesh()) {
            const glm::mat4& toWorld = root.GetTransform().LocalToWorld();
            // Vertices are stored in the object's own space, so each is moved to world space
            // before its height is compared; the w of 1 makes the translation count.
            for (const glm::vec3& p : collider->SharedMesh()->positions) {
                lowest = std::min(lowest, glm::vec3(toWorld * glm::vec4(p, 1)).y);
            }
        } else if (root.GetComponent<Engine::BoxCollider>()) {
            // A box has no vertices to walk, so the height of its object's position is used.
            lowest = std::min(lowest, root.GetTransform().Position().y);
        }
    }
    for (const Engine::SceneObject* child : root.Children()) {
        LowestRoad(*child, lowest);
    }
}

// The keys repeat the names in kPoolNames, so the `pool` of a part entry can be looked up among
// these sizes.
json Pools(const GamePlay::Track::TrackMapController& map) {
    return {{"SUPER_EASY", map.SuperEasyParts.size()},
            {"EASY", map.EasyParts.size()},
            {"MEDIUM", map.MediumParts.size()},
            {"HARD", map.HardParts.size()},
            {"BONUS_PLATFORM", map.BonusPlatformLevels.size()},
            {"BONUS_LONG", map.BonusLongLevels.size()}};
}

json Parts(const TrackManager& track) {
    json parts = json::array();
    const auto& library = GameContent::Tracks();
    for (const auto& part : track.TrackParts()) {
        if (!part) {
            continue;
        }
        const std::string& name = part->GetSceneObject().Name();
        // A part that matches no library file keeps this entry, with null pool and id and its
        // object's name as the file.
        json entry = {{"pool", nullptr}, {"id", nullptr}, {"file", name}};
        for (const auto& data : library.AllParts()) {
            // The object's name is compared with the file name without folder and extension, so a
            // file "x/loop.json" matches a part named "loop".
            if (std::filesystem::path(data->file).stem() == name) {
                // The path is written relative to the asset root, which keeps the report
                // independent of where the assets are installed.
                const auto file =
                    std::filesystem::path(data->file).lexically_relative(Core::AssetPaths::Root());
                entry = {{"pool", kPoolNames[static_cast<int>(data->pool)]},
                         {"id", data->id},
                         {"file", file.string()}};
            }
        }
        parts.push_back(entry);
    }
    return parts;
}

json Coins(const TrackManager& track) {
    int rows = 0;
    int circles = 0;
    for (const auto& part : track.TrackParts()) {
        if (part) {
            // Row coins are counted from the part's own list, while ring coins are counted by tag
            // in the object tree, where hidden ones are skipped.
            rows += static_cast<int>(part->Coins.size());
            for (auto* ring :
                 part->GetSceneObject().GetComponentsInChildren<GamePlay::Track::CircleOfCoinsController>()) {
                circles += CountTagged(ring->GetSceneObject(), "coin");
            }
        }
    }
    int bonusRows = 0;
    if (const Engine::SceneObject* coins = track.BonusCoins()) {
        bonusRows = CountTagged(*coins, "coin");
    }
    return {{"rows", rows}, {"bonusRows", bonusRows}, {"circles", circles}};
}

}  // namespace

void TrackDump::Update() {
    const GamePlay::WorldManager* world = Core::Managers::World();
    TrackManager* track = world ? world->Track.Get() : nullptr;
    // Init and Write use these objects without further checks, so nothing starts until all of them
    // exist.
    if (!track || !track->TrackSpline() || !Core::Managers::Game() || !Core::Managers::Game()->State()) {
        return;
    }
    // One build per frame, like a race restart, so each build's leftovers are released before the next.
    if (static_cast<int>(buildMs_.size()) < rebuilds) {
        const auto start = std::chrono::steady_clock::now();
        track->Init();
        // The number of stored timings doubles as the build counter: with `rebuilds` at 3, the
        // first three ready updates build and the fourth writes.
        buildMs_.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        return;
    }
    Write();
    // Disabling stops further updates, so the report is written once.
    SetEnabled(false);
    if (onDone) {
        onDone();
    }
}

void TrackDump::Write() {
    TrackManager& track = *Core::Managers::World()->Track;
    const GamePlay::Track::TrackSplines& splines = *track.TrackSpline();
    GamePlay::WorldManager* world = Core::Managers::World();
    json checkpoints = json::array();
    if (const auto* list = track.Checkpoints()) {
        for (const auto& gate : list->Checkpoints) {
            if (gate) {
                const glm::vec3 p = gate->GetTransform().Position();
                checkpoints.push_back({{"id", gate->checkpointId}, {"x", p.x}, {"y", p.y}, {"z", p.z}});
            }
        }
    }
    json zones = json::array();
    for (const glm::vec2& zone : splines.PerfectDriftZones) {
        // The whole part of a zone value is the index of the track part and the rest is the
        // position in it: 3.25 to 3.75 becomes part 3, from 0.25 to 0.75. Both ends subtract the
        // start's index, so a zone ending at 4.0 gives 1 and not 0.
        const float part = std::floor(zone.x);
        zones.push_back({{"part", static_cast<int>(part)}, {"from", zone.x - part}, {"to", zone.y - part}});
    }
    json starts = json::array();
    const int players = world ? world->activePlayersCount : 1;
    for (int id = 0; id < players; ++id) {
        starts.push_back(Vec(track.GetStartPosition(id, 0, false, false)[0]));
    }
    // Infinity survives when no road collider is found. JSON has no such number, so the report
    // then holds null.
    float lowest = std::numeric_limits<float>::infinity();
    LowestRoad(track.GetSceneObject(), lowest);
    const auto* map = track.TrackMap();
    json report = {
        {"race", track.currentRace()},
        {"cohort", Core::Managers::Game()->Cohort()},
        {"bonus", track.isBonusTrack()},
        {"platformBonus", track.isPlatformBonusTrack()},
        {"bonusTrackMode", map ? static_cast<int>(map->bonusTrackMode) : 0},
        {"borders", track.isBorders()},
        {"roadSize", track.roadSize()},
        {"pools", map ? Pools(*map) : json::object()},
        {"parts", Parts(track)},
        {"splineLengths", splines.SplinesDistance},
        {"length", splines.length()},
        {"trackPoints", splines.TrackPoints.size()},
        {"checkpoints", checkpoints},
        {"driftZones", zones},
        {"coins", Coins(track)},
        {"startPositions", starts},
        {"finishPos", Vec(track.finishPos())},
        {"lowestRoadY", std::isfinite(lowest) ? json(lowest) : json(nullptr)},
        {"buildMs", Median(buildMs_)},
    };
    // Memory is read after the last build, so runs with few and many rebuilds can be compared to
    // see whether builds leave memory behind.
    if (rebuilds > 1) {
        report["rebuilds"] = rebuilds;
        report["rssMb"] = ResidentMb();
    }
    // The line is flushed here, before Update calls onDone, which may end the run.
    if (out) {
        *out << report.dump() << std::endl;
    }
}

}  // namespace Scenes
