/*
 * Reports a marker's multiplier, telling an optional callback before returning it to the caller.
 */
#include "game/track/objects/FinishBoostBlock.h"

namespace GamePlay::TrackObjects {

void FinishBoostBlock::Init(std::function<void(int)> callback) {
    OnSpeedBoost = std::move(callback);
}

int FinishBoostBlock::GetBoostScale() {
    if (OnSpeedBoost) {
        OnSpeedBoost(boostScale);
    }
    return boostScale;
}

}  // namespace GamePlay::TrackObjects
