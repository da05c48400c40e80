#pragma once

namespace GamePlay::Track {

/// Difficulty pool a chain part comes from; stored as int in track maps.
enum class PartType : int {
    SUPER_EASY = 0,
    EASY = 1,
    MEDIUM = 2,
    HARD = 3,
    BONUS_PLATFORM = 4,
    BONUS_LONG = 5,
};

}  // namespace GamePlay::Track
