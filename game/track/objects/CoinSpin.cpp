#include "game/track/objects/CoinSpin.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace GamePlay::TrackObjects {

void CoinSpin::Update() {
    const float angle = std::fmod(phase + DEGREES_PER_SECOND * Engine::Time::time(), 360.0f);
    GetTransform().SetLocalEulerAngles({0, angle, 0});
}

}  // namespace GamePlay::TrackObjects
