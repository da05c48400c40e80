#pragma once

#include <algorithm>

namespace Core {

/// The race numbers a run can play: from 1 up to a last one far enough below the int range that no sum
/// or product of race numbers the game forms (progress bars, track sizes, level blocks) overflows. Saved
/// values and the command line are both held to it.
struct RaceLimits {
    static constexpr int FIRST = 1;
    static constexpr int LAST = 100000;

    static constexpr bool Contains(int race) { return race >= FIRST && race <= LAST; }
    /// The nearest playable race: what a saved value out of range is read as.
    static constexpr int Clamp(int race) { return std::clamp(race, FIRST, LAST); }
};

}  // namespace Core
