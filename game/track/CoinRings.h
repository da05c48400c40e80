#pragma once

namespace GamePlay::Track {

/// The settings of rings of coins and cones around a point, with the ring controller's defaults.
/// Shared by the controller and the part data that configures it.
struct CoinRings {
    float radius = 19.5f;
    int coinsCount = 20;
    float radiusShift = 3.9f;
    int coinsLayersCount = 1;
    bool UseCones = false;
    float conesRadius = 19.5f;
    int conesCount = 20;
    float conesRadiusShift = 3.9f;
    int conesLayersCount = 1;
};

}  // namespace GamePlay::Track
