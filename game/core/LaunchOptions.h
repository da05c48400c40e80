#pragma once

#include <optional>
#include <string>

#include "engine/core/SceneExtension.h"
#include "game/core/TunableOverrides.h"

namespace Engine {
class Scene;
}

namespace Core {

/// What the command line asked of this run beyond the player's save (developers, tests, benchmarks).
/// Lives with the scene, so each run starts from none; fill it before the first scene loads.
class LaunchOptions : public Engine::SceneExtension {
public:
    explicit LaunchOptions(Engine::Scene&) {}

    /// Replaces the build's cohort identifier.
    std::optional<std::string> cohort;
    /// Plays this race as if the save said so (nothing is written until a race ends).
    std::optional<int> race;
    /// The player's car drives itself.
    bool autopilot = false;
    /// Written over the tunables after the cohort is applied.
    TunableOverrides overrides;
};

}  // namespace Core
