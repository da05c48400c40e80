#pragma once

#include "engine/audio/SoundId.h"

namespace Engine {
class Audio;
}

namespace Sound {

/// The game's sounds, looked up by name once; a missing one is a null id and plays nothing.
struct GameSounds {
    Engine::SoundId engine, tyreSqueal, driftZone, driftPerfect;
    Engine::SoundId coin, checkpoint, countdownBeep, countdownGo;
    Engine::SoundId feverStart, feverEnd, boost, hit, landing, fall, respawn;
    Engine::SoundId finishRamp, finishFlight, scoreTick, bonusWall, fireworks;
    Engine::SoundId win, lose, click, musicHome, musicRace;

    static GameSounds Find(const Engine::Audio& audio);
};

}  // namespace Sound
