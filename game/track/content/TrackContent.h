#pragma once

#include <memory>

#include "game/track/content/TrackPrefabs.h"

namespace Core {
class PrefabsManager;
}

namespace GamePlay::Track {
class TrackMapController;
}

namespace GamePlay::Track::Content {

class TrackPartLibrary;

/// Wires the track content into the gameplay scene: the shared templates into the prefabs manager,
/// the part templates into the track map's pools, start and finish slots and test track.
class TrackContent {
public:
    /// Fills `prefabs` and `trackMap` from `library` and returns the shared templates it made (the part
    /// templates keep their own share, so the result may be dropped).
    static std::shared_ptr<const TrackPrefabs> Install(Core::PrefabsManager& prefabs,
                                                       TrackMapController& trackMap,
                                                       const TrackPartLibrary& library);
};

}  // namespace GamePlay::Track::Content
