#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

/// What is left of the percent range `from`..`to` once every range of `skip` (x from, y to) is cut
/// out, as increasing, disjoint ranges. Skip ranges may overlap, be unsorted or reach past the range;
/// one with x >= y cuts nothing. Leftovers shorter than `minLength` are dropped.
std::vector<glm::dvec2> KeptRanges(double from, double to, const std::vector<glm::dvec2>& skip,
                                   double minLength = 1e-9);

}  // namespace Engine
