/*
 * Enters the coin in its scene's CoinSpinner when enabled and takes it out when disabled or
 * destroyed.
 */
#include "game/track/objects/CoinSpin.h"

#include "engine/core/Scene.h"
#include "game/track/objects/CoinSpinner.h"

namespace GamePlay::TrackObjects {

void CoinSpin::OnEnable() {
    GetScene().Extension<CoinSpinner>().Add(*this);
}

void CoinSpin::OnDisable() {
    GetScene().Extension<CoinSpinner>().Remove(*this);
}

void CoinSpin::OnDestroy() {
    GetScene().Extension<CoinSpinner>().Remove(*this);
}

}  // namespace GamePlay::TrackObjects
