/*
 * Scales the turn by deltaTime, so half a second gives 5 degrees at any frame rate.
 */
#include "game/track/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace GamePlay::Track {

void Rotate::Update() {
    GetTransform().Rotate(glm::vec3(0, DEGREES_PER_SECOND * Engine::Time::deltaTime(), 0));
}

}  // namespace GamePlay::Track
