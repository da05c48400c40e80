#pragma once

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
class SplineComponent;
}  // namespace Engine

namespace GamePlay::Track {

class TrackSplines;

/// Finds the sharp turns of a freshly built track and puts a perfect-drift zone on each; harder races
/// allow zones closer together.
class TrackPerfectDriftZones : public Engine::Component {
public:
    /// One turn found by the turn scan.
    struct TurnZoneData {
        /// Road spline of the part that holds the turn.
        Engine::Handle<Engine::SplineComponent> ZoneSpline;
        /// Spline percents on `ZoneSpline` where the zone starts and ends.
        double zoneFrom = 0;
        double zoneTo = 0;
        /// Part coordinate at which the scan ended the turn (not a track percent).
        float trackPercent = 0;

        TurnZoneData() = default;
        TurnZoneData(Engine::Handle<Engine::SplineComponent> ZoneSpline, double zoneFrom, double zoneTo,
                     float trackPercent)
            : ZoneSpline(ZoneSpline), zoneFrom(zoneFrom), zoneTo(zoneTo), trackPercent(trackPercent) {}
    };

    /// Parent "PerfectDriftZones" of the current track's zones; absent before the first build.
    Engine::Handle<Engine::SceneObject> ZonesTransform;
    Engine::Handle<TrackSplines> TrackSpline;
    /// Minimum gap, in part coordinates, from the end of one zone's scan to the next scan.
    float deltaTurnPercent = 0.35f;
    float roadSize = 0;

    void Awake() override;

    /// Scans the whole chain from part coordinate 0.1 and places the zones under a new "PerfectDriftZones".
    void Create(float _roadSize);
    /// Places zones from part coordinate `fromPercent` on until a scan finds no turn.
    void TryToAddZone(float fromPercent);
    /// Queues the current zones for destruction.
    void DestroyZones();
};

}  // namespace GamePlay::Track
