#pragma once

#include <optional>
#include <string>

namespace Core {

/// What the command line asked of this run beyond the player's save (developers, tests, benchmarks).
struct LaunchOptions {
    /// Replaces the build's cohort identifier.
    static std::optional<std::string> cohort;
    /// Plays this race as if the save said so (nothing is written until a race ends).
    static std::optional<int> race;
    /// The player's car drives itself.
    static bool autopilot;

    static void Reset();
};

}  // namespace Core
