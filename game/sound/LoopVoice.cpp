/*
 * Holds at most one looping voice: the first Set starts it, later calls adjust it, and Stop lets
 * it go so that the next Set starts afresh.
 */
#include "game/sound/LoopVoice.h"

#include "engine/audio/Audio.h"

namespace Sound {

namespace {
// A loop fades in so it never starts with a click.
constexpr float FADE_IN = 0.05f;
}  // namespace

void LoopVoice::Set(Engine::Audio& audio, Engine::SoundId sound, float gain, float pitch, float pan) {
    if (voice_.IsNull()) {
        Engine::VoiceParams params;
        params.gain = gain;
        params.pitch = pitch;
        params.pan = pan;
        params.loop = true;
        params.fadeIn = FADE_IN;
        voice_ = audio.Play(sound, params);
        return;
    }
    // The sound argument is ignored here, so switching sounds needs a Stop first.
    audio.SetGain(voice_, gain);
    audio.SetPitch(voice_, pitch);
    audio.SetPan(voice_, pan);
}

void LoopVoice::Stop(Engine::Audio& audio, float fadeSeconds) {
    if (!voice_.IsNull()) {
        audio.Stop(voice_, fadeSeconds);
        voice_ = {};
    }
}

}  // namespace Sound
