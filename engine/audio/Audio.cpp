/*
 * Connects the game thread's sound calls to a mixer that runs on the audio device's thread. A call
 * looks its clip up in the bank, then changes the mixer under one mutex, and the device's callback
 * takes the same mutex to mix a block. The mixer exists only if the device opened, so a null mixer
 * is what makes calls do nothing. Paced runs add a pacer that makes the two threads wait for each
 * other, and a recording is trimmed on destruction, once the device has gone.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioPacer.h"
#include "engine/audio/DiskAudioFile.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

namespace Engine {

Audio::Audio(const AudioSettings& settings) : sampleRate_(settings.sampleRate) {
    if (settings.openDevice) {
        OpenDevice(settings);
    }
}

Audio::~Audio() {
    if (!pacer_) {
        return;
    }
    // The audio thread may be blocked waiting for the game's clock, which will not move again.
    // Closing the pacer wakes it, so that shutting the device down does not wait on a thread that
    // never returns.
    pacer_->Close();
    // Asked before the device is released, since SDL names a current driver only while its audio
    // is initialised.
    const bool disk = DiskAudioFile::InUse();
    device_.reset();
    if (disk) {
        // Runs after the device is gone: the file is no longer being written, and the audio thread
        // no longer touches startMarked_.
        DiskAudioFile::KeepMixed(DiskAudioFile::Path(), pacer_->MixedFrames(), startMarked_);
    }
}

void Audio::OpenDevice(const AudioSettings& settings) {
    const bool paced = settings.pacedByFrames || !settings.recordFile.empty();
    if (!settings.recordFile.empty()) {
        // SDL reads these variables when it opens audio, so they are set first. The 1 replaces a
        // value already in the environment; the 0 used for the delay below keeps one.
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", settings.recordFile.c_str(), 1);
    }
    if (paced) {
        // The disk driver would otherwise sleep a block's length after each; the pacer sets the pace.
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 0);
    }
    auto device = std::make_unique<SdlAudioDevice>();
    std::string error;
    if (!device->Open(settings.sampleRate, settings.bufferFrames, &Audio::Fill, this, &error)) {
        // Returning here leaves mixer_ null, which is the whole of silent mode, and sampleRate_
        // keeps the rate that was asked for.
        Log::Write("audio: " + error + "; playing silently");
        return;
    }
    // From here on the device's own rate and block size count, not the requested ones: the mixer's
    // resampling and the pacer's clock both depend on them.
    sampleRate_ = device->Rate();
    mixer_ = std::make_unique<Mixer>(device->Rate(), device->BufferFrames());
    if (paced) {
        pacer_ = std::make_unique<AudioPacer>(device->Rate(), device->BufferFrames());
    }
    device_ = std::move(device);
    // Started last, because Fill uses mixer_ without a check and looks at pacer_ to decide whether
    // to wait.
    device_->Start();
}

void Audio::Fill(void* self, int16_t* out, int frames) {
    auto* audio = static_cast<Audio*>(self);
    // The wait happens before the mutex is taken. Waiting with it held would block the game thread
    // in its next mixer call, and the clock awaited here would never advance.
    if (audio->pacer_ && !audio->pacer_->WaitForGame(frames)) {
        // The pacer was closed: the block is silent and is not counted as mixed, so trimming the
        // recording can drop it.
        std::fill(out, out + 2 * frames, int16_t{0});
        return;
    }
    {
        std::lock_guard lock(audio->mutex_);
        audio->mixer_->Mix(out, frames);
    }
    if (audio->pacer_) {
        // Checked before Mixed raises the count, so only the run's first block gets the mark.
        if (audio->pacer_->MixedFrames() == 0) {
            audio->startMarked_ = DiskAudioFile::Mark(out);
        }
        audio->pacer_->Mixed(frames);
    }
}

SoundId Audio::AddSound(std::string name, SoundClip clip) {
    // The bank is only read by this thread: voices hold the samples, which never move.
    return bank_.Add(std::move(name), std::move(clip));
}

bool Audio::LoadSounds(const std::string& directory, std::string* error) {
    // A rate of 0 stands for no device and asks for the recipes to be checked without synthesising
    // them.
    return SoundLibrary::Load(directory, HasDevice() ? sampleRate_ : 0, bank_, error);
}

VoiceId Audio::Play(SoundId sound, const VoiceParams& params) {
    const SoundClip* clip = bank_.Get(sound);
    // Readable without the lock because mixer_ is set in the constructor and does not change while
    // calls are coming in.
    if (!mixer_ || !clip) {
        return {};
    }
    std::lock_guard lock(mutex_);
    return mixer_->Start(*clip, params);
}

VoiceId Audio::PlayStinger(SoundId sound, float gain) {
    VoiceParams params;
    params.gain = gain;
    params.ducksMusic = true;
    return Play(sound, params);
}

void Audio::SetGain(VoiceId voice, float gain) {
    WithMixer([&](Mixer& mixer) { mixer.SetGain(voice, gain); });
}

void Audio::SetPitch(VoiceId voice, float pitch) {
    WithMixer([&](Mixer& mixer) { mixer.SetPitch(voice, pitch); });
}

void Audio::SetPan(VoiceId voice, float pan) {
    WithMixer([&](Mixer& mixer) { mixer.SetPan(voice, pan); });
}

void Audio::Stop(VoiceId voice, float fadeSeconds) {
    WithMixer([&](Mixer& mixer) { mixer.Stop(voice, fadeSeconds); });
}

bool Audio::IsPlaying(VoiceId voice) const {
    if (!mixer_) {
        return false;
    }
    std::lock_guard lock(mutex_);
    return mixer_->IsPlaying(voice);
}

void Audio::PlayMusic(SoundId sound, float gain, float fadeSeconds) {
    // An unknown sound leaves the music that is playing untouched.
    if (const SoundClip* clip = bank_.Get(sound)) {
        WithMixer([&](Mixer& mixer) { mixer.PlayMusic(*clip, gain, fadeSeconds); });
    }
}

void Audio::StopMusic(float fadeSeconds) {
    WithMixer([&](Mixer& mixer) { mixer.StopMusic(fadeSeconds); });
}

void Audio::SetGroupEnabled(AudioGroup group, bool enabled) {
    // Kept here as well as in the mixer, so that GroupEnabled answers correctly without a device.
    groupEnabled_[static_cast<int>(group)] = enabled;
    WithMixer([&](Mixer& mixer) { mixer.SetGroupEnabled(group, enabled); });
}

void Audio::SetGroupVolume(AudioGroup group, float volume) {
    WithMixer([&](Mixer& mixer) { mixer.SetGroupVolume(group, volume); });
}

void Audio::SetPaused(bool paused) {
    paused_ = paused;
    ApplyPause();
}

void Audio::SetFocused(bool focused) {
    focused_ = focused;
    ApplyPause();
}

void Audio::ApplyPause() {
    // Both flags feed one mixer switch: regaining focus does not resume a game that paused itself,
    // and resuming the game stays silent while it is unfocused.
    WithMixer([&](Mixer& mixer) { mixer.SetPaused(paused_ || !focused_); });
}

void Audio::SetGlobalPitch(float factor) {
    WithMixer([&](Mixer& mixer) { mixer.SetGlobalPitch(factor); });
}

void Audio::Advance(float realSeconds) {
    if (pacer_) {
        pacer_->Advance(realSeconds);
    }
}

void Audio::Unlock() {
    if (device_) {
        device_->Unlock();
    }
}

}  // namespace Engine
