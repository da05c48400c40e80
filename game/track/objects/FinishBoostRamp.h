#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace GamePlay::TrackObjects {

/// The three lanes of the jump finish's boost run, each marked by a multiplier block in a random order.
/// Its object also carries the "finish_boost" trigger. Positions along the ramp's local x axis.
class FinishBoostRamp : public Engine::Component {
public:
    /// Template k is the marker of multiplier k + 1.
    std::array<Engine::TemplateRef, 3> BoostBlockPrefabs;
    /// Lane i holds the marker of template currentOrder[i].
    std::array<int, 3> currentOrder{0, 1, 2};
    /// Lane width and spacing; lanes are centred at -deltaX, 0 and +deltaX.
    float deltaX = 9.0f;
    /// Local z of the lane markers.
    static constexpr float LANE_Z = 11.3f;

    void Start() override { Create(); }
    /// Shuffles the lanes and places the three markers, named "x1".."x3" by their multiplier.
    void Create();
    /// The multiplier (1..3) of the lane at sideways offset `xPos` from the finish centre; 1 outside
    /// the lanes.
    int GetBoostScale(float xPos) const;
};

}  // namespace GamePlay::TrackObjects
