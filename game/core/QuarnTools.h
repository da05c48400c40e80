#pragma once

#include <string>
#include <vector>

namespace Core {

/// Small shared tools: shuffles, a pick that avoids values, distance text.
class QuarnTools {
public:
    /// A random permutation of 0..size-1 (Fisher-Yates from the end).
    static std::vector<int> Shuffle(int size);
    /// A random int in [from, to) that is neither exclusive_1 nor exclusive_2 (pass -1 to exclude nothing).
    /// The caller leaves at least one candidate; with none, `from` is returned.
    static int GetRandomWithoutNumber(int from, int to, int exclusive_1, int exclusive_2);
    /// `distance` rounded to a whole number with thousands separators, plus "m" when `isMetr`.
    static std::string GetDistanceString(float distance, bool isMetr);
};

}  // namespace Core
