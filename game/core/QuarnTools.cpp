/*
 * Hands out shuffled indexes, random picks with exclusions, and distance text. The two random
 * functions draw from Engine::Random, while the text depends on its arguments alone.
 */
#include "game/core/QuarnTools.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "engine/core/Random.h"

namespace Core {

std::vector<int> QuarnTools::Shuffle(int size) {
    std::vector<int> a(static_cast<size_t>(std::max(0, size)));
    std::iota(a.begin(), a.end(), 0);
    int n = size;
    for (int i = 0; i < size; ++i) {
        // Slots n and above are settled. k may be the last open slot itself, in which case the
        // swap leaves that value where it is.
        const int k = Engine::Random::Range(0, n);
        n -= 1;
        std::swap(a[static_cast<size_t>(n)], a[static_cast<size_t>(k)]);
    }
    return a;
}

int QuarnTools::GetRandomWithoutNumber(int from, int to, int exclusive_1, int exclusive_2) {
    std::vector<int> candidates;
    for (int i = 0; i < to - from; ++i) {
        const int value = from + i;
        if (value != exclusive_1 && value != exclusive_2) {
            candidates.push_back(value);
        }
    }
    if (candidates.empty()) {
        return from;
    }
    return candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::string QuarnTools::GetDistanceString(float distance, bool isMetr) {
    // Round half away from zero, then group digits in threes with the invariant culture's comma.
    const long long whole = std::llround(static_cast<double>(distance));
    const std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string text = whole < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
        // (six left) and i = 4 (three left), giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    if (isMetr) {
        text += "m";
    }
    return text;
}

}  // namespace Core
