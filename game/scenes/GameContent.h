#pragma once

#include <string>
#include <vector>

namespace GamePlay::Track::Content {
class TrackPartLibrary;
}

namespace Scenes {

/// The content the game loads once at start-up (track parts, colour sets, nicknames), validated as a whole.
class GameContent {
public:
    /// Loads everything not loaded yet; returns the problems found (file and field), empty when fine.
    static std::vector<std::string> Load();
    /// The track parts; loads them first if needed.
    static const GamePlay::Track::Content::TrackPartLibrary& Tracks();
};

}  // namespace Scenes
