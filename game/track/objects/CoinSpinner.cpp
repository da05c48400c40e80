/*
 * Keeps a list of the enabled coins and gives them all one rotation per frame. Each coin stores
 * its own index in slot_, so joining and leaving need no search.
 */
#include "game/track/objects/CoinSpinner.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/track/objects/CoinSpin.h"

namespace GamePlay::TrackObjects {

void CoinSpinner::Add(CoinSpin& coin) {
    if (coin.slot_ < 0) {
        coin.slot_ = static_cast<int>(coins_.size());
        coins_.push_back(&coin);
    }
}

void CoinSpinner::Remove(CoinSpin& coin) {
    if (coin.slot_ < 0) {
        return;
    }
    // The last coin fills the gap: removing slot 1 of 4 moves the coin in slot 3 to slot 1. The
    // leaving coin may itself be the last, so its slot_ is set to -1 only at the end.
    CoinSpin* last = coins_.back();
    coins_[coin.slot_] = last;
    last->slot_ = coin.slot_;
    coins_.pop_back();
    coin.slot_ = -1;
}

void CoinSpinner::FrameUpdate() {
    if (coins_.empty()) {
        return;
    }
    const float degrees = std::fmod(CoinSpin::DEGREES_PER_SECOND * Engine::Time::time(), 360.0f);
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    for (CoinSpin* coin : coins_) {
        coin->GetTransform().SetLocalRotation(turn);
    }
}

}  // namespace GamePlay::TrackObjects
