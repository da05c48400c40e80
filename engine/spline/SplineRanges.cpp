/*
 * Sweeps the cuts from left to right after sorting them by start, with a cursor marking where
 * ground not yet cut or kept begins.
 */
#include "engine/spline/SplineRanges.h"

#include <algorithm>

namespace Engine {

std::vector<glm::dvec2> KeptRanges(double from, double to, const std::vector<glm::dvec2>& skip,
                                   double minLength) {
    std::vector<glm::dvec2> cuts;
    for (const glm::dvec2& s : skip) {
        if (s.x < s.y) {
            cuts.push_back(s);
        }
    }
    std::sort(cuts.begin(), cuts.end(), [](const glm::dvec2& a, const glm::dvec2& b) { return a.x < b.x; });
    std::vector<glm::dvec2> kept;
    double cursor = from;
    const auto keep = [&](double end) {
        if (end - cursor >= minLength) {
            kept.emplace_back(cursor, end);
        }
    };
    for (const glm::dvec2& cut : cuts) {
        if (cut.x >= to) {
            break;
        }
        if (cut.y <= cursor) {
            continue;
        }
        // A cut starting behind the cursor gives a negative length, which `keep` drops: cuts
        // 0.2..0.5 and 0.4..0.7 of 0..1 leave 0..0.2 and 0.7..1.
        keep(std::min(cut.x, to));
        cursor = std::max(cursor, cut.y);
    }
    if (cursor < to) {
        keep(to);
    }
    return kept;
}

}  // namespace Engine
