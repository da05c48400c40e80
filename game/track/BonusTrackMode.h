#pragma once

namespace GamePlay::Track {

/// How every fifth race (the bonus tracks) picks its parts.
enum class BonusTrackMode : int {
    LONG_TRACK = 0,
    PLATFORM = 1,
    MIXED = 2,
};

}  // namespace GamePlay::Track
