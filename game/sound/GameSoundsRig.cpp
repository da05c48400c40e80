/*
 * Adds the three sound components to the object it is given: MusicDirector first, then RaceSounds
 * and UiSounds.
 */
#include "game/sound/GameSoundsRig.h"

#include "engine/core/SceneObject.h"
#include "game/sound/MusicDirector.h"
#include "game/sound/RaceSounds.h"
#include "game/sound/UiSounds.h"

namespace Sound {

void GameSoundsRig::Build(Engine::SceneObject& managers) {
    managers.AddComponent<MusicDirector>();
    managers.AddComponent<RaceSounds>();
    managers.AddComponent<UiSounds>();
}

}  // namespace Sound
