#pragma once

#include "engine/audio/SoundId.h"
#include "engine/audio/VoiceId.h"

namespace Engine {
class Audio;
}

namespace Sound {

/// A looping voice set afresh every frame (engine, tyres, zone, flight): started on the first Set,
/// faded out by Stop, started again by the next Set.
class LoopVoice {
public:
    void Set(Engine::Audio& audio, Engine::SoundId sound, float gain, float pitch, float pan = 0.0f);
    void Stop(Engine::Audio& audio, float fadeSeconds = 0.15f);
    bool Playing() const { return !voice_.IsNull(); }

private:
    Engine::VoiceId voice_;
};

}  // namespace Sound
